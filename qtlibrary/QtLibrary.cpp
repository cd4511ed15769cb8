#include "QtLibrary.h"

#include "MetaObjectLibrary.h"
#include "PublicMetaObjects.h"

namespace {

const MetaObjectLibrary& Library() {
  static const MetaObjectLibrary library = [] {
    std::vector<ListedMetaObject> listed;
    for (const PublicMetaObject& entry : PublicMetaObjects())
      listed.push_back({entry.Module, entry.Kind, entry.MetaObject});
    return BuildMetaObjectLibrary(listed);
  }();
  return library;
}

}  // namespace

const TypeInfoBlock& QtLibraryTypes() { return Library().Types; }

const std::vector<CatalogEntry>& QtLibraryCatalog() { return Library().Catalog; }

std::string QtLibraryTitle() { return std::string("Qt ") + QT_VERSION_STR; }
