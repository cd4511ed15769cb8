// SPDX-License-Identifier: MIT
// The libraries whose types the window can list: one list, read by the window's Library menu
// and by the start request.
#pragma once

#include "LibrarySources.h"

// The list: in a build with Qt, the class library, Qt's own meta-objects and the files the
// user opens. A library added before the window is made appears in its menu.
LibrarySourceList& WindowLibraries();
