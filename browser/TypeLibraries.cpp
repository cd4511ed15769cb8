#include "TypeLibraries.h"

#include "QtLibrary.h"
#include "TypeCatalog.h"

std::vector<CatalogEntry> LibraryEntries(TTypeLibrary library) {
  if (library == TTypeLibrary::Qt) return QtLibraryCatalog();
  return TypeCatalog();
}

std::optional<TTypeLibrary> LibraryNamed(const QString& name) {
  if (name.compare(QLatin1String("class"), Qt::CaseInsensitive) == 0) return TTypeLibrary::ClassLibrary;
  if (name.compare(QLatin1String("qt"), Qt::CaseInsensitive) == 0) return TTypeLibrary::Qt;
  return std::nullopt;
}
