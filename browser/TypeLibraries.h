// SPDX-License-Identifier: MIT
// The libraries whose types the window can list: the class library, and Qt's own meta-objects.
#pragma once

#include "CatalogEntry.h"
#include "LibraryChoice.h"

#include <string>
#include <vector>

// The library's entries to register into the type list. The Qt library's records are built
// on the first call for it, never before.
std::vector<CatalogEntry> LibraryEntries(TTypeLibrary library);
// What the user is to be told once about the library, after its entries: a line for each Qt
// module left out. Empty from the second call for a library on.
std::vector<std::string> TakeLibraryNotices(TTypeLibrary library);
