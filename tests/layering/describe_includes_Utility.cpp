// Must not compile: Utility.h sits above describe.
#include "Utility.h"
