// SPDX-License-Identifier: MIT
#include "TypeLibraries.h"

#include "QtLibrary.h"
#include "TypeCatalog.h"

// Picks the catalog by library, where every value but Qt gets the class library's.
std::vector<CatalogEntry> LibraryEntries(TTypeLibrary library) {
  if (library == TTypeLibrary::Qt) return QtLibraryCatalog();
  return TypeCatalog();
}

std::vector<std::string> TakeLibraryNotices(TTypeLibrary library) {
  // Kept for the whole run, so the Qt notices are handed out once.
  static bool qtTold = false;
  if (library != TTypeLibrary::Qt || qtTold) return {};
  qtTold = true;
  return QtLibraryNotices();
}
