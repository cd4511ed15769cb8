// The libraries whose types the window can list: the class library, and Qt's own meta-objects.
#pragma once

#include "CatalogEntry.h"
#include "LibraryChoice.h"

#include <vector>

// The library's entries to register into the type list. The Qt library's records are built
// on the first call for it, never before.
std::vector<CatalogEntry> LibraryEntries(TTypeLibrary library);
