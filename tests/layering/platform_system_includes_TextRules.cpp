// Must not compile: TextRules.h sits above platform_system.
#include "TextRules.h"
