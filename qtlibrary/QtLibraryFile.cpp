// SPDX-License-Identifier: MIT
#include "QtLibraryFile.h"

#include "ElfRelocations.h"
#include "QtLibrary.h"
#include "MetaObjectFile.h"
#include "QtInstallation.h"
#include "QtModules.h"

#include <QtGlobal>

#include <elf.h>

#include <cstring>

#include <filesystem>
#include <map>
#include <set>
#include <string_view>

// The linker's name for this program's own ELF header: what "this machine" is.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));

namespace {

// The machine's Qt library's meta-objects, listed and ancestors, by class name.
const std::map<std::string, const MetaObjectModel*>& QtClassesByName() {
  static const std::map<std::string, const MetaObjectModel*> byName = [] {
    std::map<std::string, const MetaObjectModel*> classes;
    const MetaObjectList& qt = QtLibraryMetaObjects();
    for (const std::vector<MetaObjectModel>* part : {&qt.MetaObjects, &qt.Ancestors})
      for (const MetaObjectModel& m : *part) classes.emplace(m.ClassName, &m);
    return classes;
  }();
  return byName;
}

// The class a superclass of one of Qt's libraries names, as the machine's Qt library has it:
// where the file's symbol names a Qt module, or names no library at all; nullptr otherwise.
const MetaObjectModel* QtClass(const MetaSuperclass& superclass) {
  if (superclass.Home != SuperclassHome::Qt && !superclass.Unit.empty()) return nullptr;
  const auto found = QtClassesByName().find(superclass.Name);
  return found != QtClassesByName().end() ? found->second : nullptr;
}

// Each ancestor the file takes from another file, with its own chain: from Qt's library as the
// machine's Qt library read it; of any other file only its name and the file, which is not read.
void AddOtherFilesAncestors(MetaObjectList& list) {
  std::set<std::string> names;
  for (const MetaObjectModel& m : list.MetaObjects) names.insert(m.ClassName);
  for (const MetaObjectModel& m : list.Ancestors) names.insert(m.ClassName);
  std::vector<MetaSuperclass> wanted;
  const auto want = [&](const MetaObjectModel& m) {
    if (m.Superclass.Home == SuperclassHome::Qt || m.Superclass.Home == SuperclassHome::OtherFile) wanted.push_back(m.Superclass);
  };
  for (const MetaObjectModel& m : list.MetaObjects) want(m);
  for (const MetaObjectModel& m : list.Ancestors) want(m);
  for (const MetaSuperclass& superclass : wanted) {
    if (names.count(superclass.Name)) continue;
    const MetaObjectModel* qt = QtClass(superclass);
    if (qt == nullptr) {
      MetaObjectModel named;
      named.ClassName = superclass.Name;
      named.Unit = superclass.Unit;
      names.insert(superclass.Name);
      list.Ancestors.push_back(std::move(named));
      continue;
    }
    for (const MetaObjectModel* m = qt; m != nullptr && names.insert(m->ClassName).second;) {
      list.Ancestors.push_back(*m);
      const auto parent = QtClassesByName().find(m->Superclass.Name);
      m = m->Superclass.Home == SuperclassHome::None || parent == QtClassesByName().end() ? nullptr : parent->second;
    }
  }
}

std::uint16_t ThisMachine() {
  std::uint16_t machine = 0;
  std::memcpy(&machine, __ehdr_start + 18, sizeof machine);  // e_machine, in this machine's byte order
  return machine;
}

// "Qt 6.8" and, for another machine's file, ", AArch64".
std::string BuildDetails(const std::string& qtVersion, std::uint16_t machine, bool bigEndian) {
  std::string details = qtVersion.empty() ? std::string() : "Qt " + qtVersion;
  if (machine != ThisMachine()) {
    std::string architecture = MachineName(machine);
    if (machine == EM_PPC64 && !bigEndian) architecture = "little-endian 64-bit PowerPC";
    details += (details.empty() ? "" : ", ") + architecture;
  }
  return details;
}

}  // namespace

std::string LibraryFileTitle(const FileMetaObjects& read) {
  const std::string details =
      BuildDetails(read.QtMinor >= 0 ? "6." + std::to_string(read.QtMinor) : std::string(), read.Machine, read.BigEndian);
  return details.empty() ? read.FileName : read.FileName + " (" + details + ")";
}

std::string QtInstallationTitle(const QtInstallationRead& read) {
  return BuildDetails(read.QtVersion.empty() ? "6" : read.QtVersion, read.Machine, read.BigEndian);
}

MetaObjectList QtLibraryFile::ReadMetaObjects(const std::string& path, FileMetaObjects* read) {
  FileMetaObjects file = ReadFileMetaObjects(path);
  AddOtherFilesAncestors(file.List);
  ResolveNotifySignals(file.List);
  MetaObjectList list = std::move(file.List);
  if (read != nullptr) *read = std::move(file);  // what the file tells beside its list
  return list;
}

void QtLibraryFile::Build(const MetaObjectList& list) {
  try {
    library_ = BuildMetaObjectLibrary(list);
  } catch (const TypeInfoError& error) {
    throw LibraryFileError(path_ + ": its meta-objects cannot be described: " + error.what());
  }
}

std::unique_ptr<QtLibraryFile> QtLibraryFile::OpenInstallation(const std::string& path) {
  const std::optional<QtInstallationFolders> folders = QtInstallationAt(path);
  if (!folders) throw LibraryFileError(path + ": no Qt 6 library in the folder (it looked for " +
                                       kQtInstallationLayouts + ")");
  QtInstallationRead read = ReadQtInstallation(*folders);
  // The Qt built against, wherever it lies, has the enums' signs the compiler gave.
  if (read.QtVersion == QT_VERSION_STR && read.Machine == ThisMachine()) MarkUnsignedEnums(read.List, BuiltAgainstEnumSigns());
  if (read.List.MetaObjects.empty())
    throw LibraryFileError(path + ": no meta-objects are exported by its Qt 6 libraries" +
                           (read.Notices.empty() ? std::string() : " (" + read.Notices.front() + ")"));
  std::unique_ptr<QtLibraryFile> installation(new QtLibraryFile(path, QtInstallationTitle(read)));
  installation->notices_ = read.Notices;
  installation->Build(read.List);
  return installation;
}

std::unique_ptr<QtLibraryFile> QtLibraryFile::Open(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return OpenInstallation(path);
  FileMetaObjects read;
  const MetaObjectList list = ReadMetaObjects(path, &read);
  std::unique_ptr<QtLibraryFile> file(new QtLibraryFile(path, LibraryFileTitle(read)));
  file->notices_ = std::move(read.Notices);
  file->Build(list);
  return file;
}
