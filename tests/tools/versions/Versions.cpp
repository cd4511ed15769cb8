// SPDX-License-Identifier: MIT
// The library's one source: every class is defined in its header.
#include "Versions.h"
