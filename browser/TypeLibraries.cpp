// SPDX-License-Identifier: MIT
#include "TypeLibraries.h"

#include "QtLibrarySources.h"

// Built on the first call; later callers share and may change it.
LibrarySourceList& WindowLibraries() {
  static LibrarySourceList libraries = StandardLibrarySources();
  return libraries;
}
