// SPDX-License-Identifier: MIT
#include "QtLibrary.h"

#include "MetaObjectLibrary.h"
#include "QtModules.h"

namespace {

const LoadedMetaObjects& Loaded() {
  static const LoadedMetaObjects loaded = LoadMetaObjects(InstalledQtModules());
  return loaded;
}

const MetaObjectLibrary& Library() {
  static const MetaObjectLibrary library =
      BuildMetaObjectLibrary(ReadLiveMetaObjects(Loaded().MetaObjects, Loaded().UnsignedEnums));
  return library;
}

}  // namespace

const TypeInfoBlock& QtLibraryTypes() { return Library().Types; }

const std::vector<CatalogEntry>& QtLibraryCatalog() { return Library().Catalog; }

const std::vector<ListedMetaObject>& QtLibraryMetaObjects() { return Loaded().MetaObjects; }

const std::vector<std::string>& QtLibraryNotices() { return Loaded().Notices; }

std::string QtLibraryTitle() { return std::string("Qt ") + QT_VERSION_STR; }
