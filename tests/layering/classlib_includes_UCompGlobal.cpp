// Must not compile: UCompGlobal.h sits above classlib.
#include "UCompGlobal.h"
