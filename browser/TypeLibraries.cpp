#include "TypeLibraries.h"

#include "QtLibrary.h"
#include "TypeCatalog.h"

std::vector<CatalogEntry> LibraryEntries(TTypeLibrary library) {
  if (library == TTypeLibrary::Qt) return QtLibraryCatalog();
  return TypeCatalog();
}
