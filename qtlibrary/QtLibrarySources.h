// SPDX-License-Identifier: MIT
// The libraries of a build with Qt: the class library, Qt's own meta-objects under "qt", and
// any Qt library or plugin the user names, whose ancestors the Qt library shows.
#pragma once

#include "LibrarySources.h"

LibrarySourceList StandardLibrarySources();
