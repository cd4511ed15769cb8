// Must not compile: Describer.h sits above framework.
#include "Describer.h"
