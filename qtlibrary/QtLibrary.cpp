// SPDX-License-Identifier: MIT
#include "QtLibrary.h"

#include "MetaObjectLibrary.h"
#include "QtInstallation.h"
#include "QtModules.h"

#include <QFile>
#include <QLibraryInfo>
#include <QtGlobal>

#include <filesystem>
#include <optional>

namespace {

std::optional<std::string>& FolderForTests() {
  static std::optional<std::string> folder;
  return folder;
}

std::string PathOf(QLibraryInfo::LibraryPath path) { return QFile::encodeName(QLibraryInfo::path(path)).toStdString(); }

// Qt 6.4 keeps the metatypes files beside the libraries, later Qt under its architecture data.
std::string MetaTypesFolder(const std::string& libraries) {
  std::error_code error;
  for (const std::string& folder : {PathOf(QLibraryInfo::ArchDataPath) + "/metatypes", libraries + "/metatypes"})
    if (std::filesystem::is_directory(folder, error)) return folder;
  return {};
}

QtInstallationFolders MachineFolders() {
  const std::string running = PathOf(QLibraryInfo::LibrariesPath);
  return {FolderForTests().value_or(running), MetaTypesFolder(running), PathOf(QLibraryInfo::HeadersPath)};
}

// Core, Gui and Widgets of the machine are the Qt built against: the compiler's answer marks
// their unsigned enums, which that Qt's meta-object data does not tell.
const QtInstallationRead& Read() {
  static const QtInstallationRead read = [] {
    QtInstallationRead installation = ReadQtInstallation(MachineFolders());
    MarkUnsignedEnums(installation.List, BuiltAgainstEnumSigns());
    return installation;
  }();
  return read;
}

const MetaObjectLibrary& Library() {
  static const MetaObjectLibrary library = BuildMetaObjectLibrary(Read().List);
  return library;
}

}  // namespace

MetaObjectRecords& QtLibraryRecords() {
  static MetaObjectRecords records(Read().List);
  return records;
}

const TypeInfoBlock& QtLibraryTypes() { return Library().Types; }

const std::vector<CatalogEntry>& QtLibraryCatalog() { return Library().Catalog; }

const MetaObjectList& QtLibraryMetaObjects() { return Read().List; }

const std::vector<std::string>& QtLibraryNotices() { return Read().Notices; }

std::string QtLibraryTitle() {
  const std::string version = QtVersionInFolder(MachineFolders().Libraries);
  return "Qt " + (version.empty() ? std::string(qVersion()) : version);
}

void ReadQtLibraryFromFolderForTests(const std::string& folder) { FolderForTests() = folder; }
