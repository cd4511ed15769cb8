// Must not compile: OperatingSystem.h sits above text.
#include "OperatingSystem.h"
