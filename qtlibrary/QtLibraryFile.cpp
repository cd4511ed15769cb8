// SPDX-License-Identifier: MIT
#include "QtLibraryFile.h"

#include "ElfRelocations.h"
#include "LiveMetaObjects.h"
#include "MetaObjectFile.h"
#include "QtInstallation.h"
#include "QtModules.h"

#include <QMetaType>
#include <QObject>
#include <QtGlobal>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>

#include <filesystem>
#include <set>
#include <string_view>

// The linker's name for this program's own ELF header: what "this machine" is.
extern "C" const char __ehdr_start[] __attribute__((visibility("hidden")));

namespace {

// "_ZN2Qt16staticMetaObjectE" for "Qt": the exported name of a class's meta-object.
std::string MetaObjectSymbol(std::string_view className) {
  std::string symbol = "_ZN";
  while (!className.empty()) {
    const std::size_t end = className.find("::");
    const std::string_view part = className.substr(0, end);
    symbol += std::to_string(part.size()) + std::string(part);
    className = end == std::string_view::npos ? std::string_view() : className.substr(end + 2);
  }
  return symbol + "16staticMetaObjectE";
}

MetaObjectKind KindOf(const QMetaObject& m) {
  if (m.inherits(&QObject::staticMetaObject)) return MetaObjectKind::Object;
  return m.metaType().flags().testFlag(QMetaType::IsGadget) ? MetaObjectKind::Gadget : MetaObjectKind::Namespace;
}

const QMetaObject* MetaObjectOfQtLibrary(const std::string& library, const std::string& className) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) handle = dlopen(library.c_str(), RTLD_NOW);
  if (handle == nullptr) return nullptr;
  return static_cast<const QMetaObject*>(dlsym(handle, MetaObjectSymbol(className).c_str()));
}

// The live meta-object of a class of one of Qt's libraries, as the Qt library reads it: of the
// module the file's symbol names ("QtGui": libQt6Gui.so.6), or else of a Qt library the file
// needs; nullptr where none of them exports it.
const QMetaObject* QtMetaObject(const MetaSuperclass& superclass, const std::vector<std::string>& qtLibraries) {
  if (superclass.Home == SuperclassHome::Qt)
    return MetaObjectOfQtLibrary("libQt6" + superclass.Unit.substr(2) + ".so.6", superclass.Name);
  if (!superclass.Unit.empty()) return nullptr;
  for (const std::string& library : qtLibraries)
    if (const QMetaObject* m = MetaObjectOfQtLibrary(library, superclass.Name)) return m;
  return nullptr;
}

std::string UnitOfQtClass(const QMetaObject& m) {
  if (const std::string_view module = QtModuleOfClass(m.className()); !module.empty()) return std::string(module);
  Dl_info info{};
  if (dladdr(&m, &info) == 0 || info.dli_fname == nullptr) return std::string();
  return std::filesystem::path(info.dli_fname).filename().string();
}

// Each ancestor the file takes from another file, with its own chain: from Qt's library as the
// Qt library has it; of any other file only its name and the file, which is not read.
void AddOtherFilesAncestors(MetaObjectList& list, const std::vector<std::string>& qtLibraries) {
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
    const QMetaObject* live = QtMetaObject(superclass, qtLibraries);
    if (live == nullptr) {
      MetaObjectModel named;
      named.ClassName = superclass.Name;
      named.Unit = superclass.Unit;
      names.insert(superclass.Name);
      list.Ancestors.push_back(std::move(named));
      continue;
    }
    MetaObjectList chain = ReadLiveMetaObjects({{UnitOfQtClass(*live), KindOf(*live), live}});
    for (std::vector<MetaObjectModel>* part : {&chain.MetaObjects, &chain.Ancestors})
      for (MetaObjectModel& m : *part)
        if (names.insert(m.ClassName).second) list.Ancestors.push_back(std::move(m));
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
    if (machine == EM_PPC64 && !bigEndian) architecture += " (little-endian)";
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
  AddOtherFilesAncestors(file.List, file.QtLibraries);
  ResolveNotifySignals(file.List);
  if (read != nullptr) *read = file;
  return std::move(file.List);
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
  installation->Build(read.List);
  return installation;
}

std::unique_ptr<QtLibraryFile> QtLibraryFile::Open(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return OpenInstallation(path);
  FileMetaObjects read;
  const MetaObjectList list = ReadMetaObjects(path, &read);
  std::unique_ptr<QtLibraryFile> file(new QtLibraryFile(path, LibraryFileTitle(read)));
  file->Build(list);
  return file;
}
