// SPDX-License-Identifier: MIT
#include "QtInstallation.h"

#include "MetaObjectDecoder.h"
#include "MetaObjectFile.h"
#include "TextRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Finds a Qt 6 installation's folders and reads the meta-objects of its module libraries into one
// list. QtInstallationAt settles the folders; ReadQtInstallation then runs ReadModule for each
// library in a thread of its own and joins the results in module order. Only when all of them are
// in can JoinModules link superclasses across modules. A module whose library or metatypes file
// cannot be read leaves a notice, and the others go on.
constexpr std::string_view kLibraryPrefix = "libQt6";
constexpr std::string_view kLibrarySuffix = ".so.6";

// Qt exports these from private headers under its public symbol version.
const std::set<std::string> kPrivateHeaderExports = {"QLayoutPolicy"};

// The size test demands a name between prefix and suffix, and keeps the length in substr from
// wrapping. "libQt6Core.so.6" passes; the file it links to, "libQt6Core.so.6.8.2", lacks the
// suffix, so a module is not found twice.
bool IsModuleLibraryName(std::string_view name) {
  return name.size() > kLibraryPrefix.size() + kLibrarySuffix.size() && name.starts_with(kLibraryPrefix) &&
         name.ends_with(kLibrarySuffix) &&
         name.substr(kLibraryPrefix.size(), name.size() - kLibraryPrefix.size() - kLibrarySuffix.size())
                 .find('.') == std::string_view::npos;
}

// "qt6gui_none_metatypes.json" (Qt 6.4), "qt6gui_metatypes.json" (later): never the
// "qt6guiprivate_..." of the module's private part.
std::optional<fs::path> MetaTypesFileOf(const std::string& folder, const std::string& module) {
  if (folder.empty()) return std::nullopt;
  // "QtGui" loses its first two letters and gives "qt6gui_".
  const std::string prefix = "qt6" + LowerAscii(module.substr(2)) + "_";
  std::error_code error;
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with("metatypes.json")) found.push_back(entry.path());
  }
  if (found.empty()) return std::nullopt;
  // A directory is listed in no set order; sorting makes the choice the same on each run.
  std::sort(found.begin(), found.end());
  return found.front();
}

// A file that cannot be opened gives an empty text, which the JSON parser rejects, so the module
// ends up in a notice.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "6.8.2" of a link "libQt6Core.so.6" to "libQt6Core.so.6.8.2"; empty when the name says less.
std::string VersionOfInstalledName(const std::string& path) {
  std::error_code error;
  // Follows the links, since the full version stands only in the name of the real file.
  const fs::path real = fs::canonical(path, error);
  if (error) return {};
  const std::string name = real.filename().string();
  const std::size_t at = name.find(".so.");
  // A library whose real name is just "libQt6Core.so.6" leaves "6" here, with no minor version to
  // tell.
  if (at == std::string::npos || !name.substr(at + 4).starts_with("6.")) return {};
  return name.substr(at + 4);
}

std::string QtVersionOf(const ElfImage& image) {
  // The installed name can tell the patch version too; the symbol versions give no more than the
  // minor one, so they are the fallback.
  if (std::string version = VersionOfInstalledName(image.Path()); !version.empty()) return version;
  const int minor = NewestQt6Minor(image);
  return minor >= 0 ? "6." + std::to_string(minor) : std::string();
}

bool ExportsMetaObjects(const ElfImage& image) {
  return std::any_of(image.Symbols().begin(), image.Symbols().end(), [](const ElfSymbol& symbol) {
    return symbol.Defined && symbol.Exported && symbol.Object && !ClassOfMetaObjectSymbol(symbol.Name).empty();
  });
}

// The module's public meta-objects under the module; every other one among the ancestors.
void AddModule(QtInstallationRead& read, const std::string& module, FileMetaObjects file,
               const std::set<std::string>& publicClasses) {
  for (MetaObjectModel& m : file.List.MetaObjects) {
    // Only a public class gets the module as its unit here; the others keep what the reader set.
    if (publicClasses.count(m.ClassName)) {
      m.Unit = module;
      read.List.MetaObjects.push_back(std::move(m));
    } else {
      read.List.Ancestors.push_back(std::move(m));
    }
  }
  for (MetaObjectModel& m : file.List.Ancestors) read.List.Ancestors.push_back(std::move(m));
}

// A superclass another module holds is one of this installation's; one of a module that is not
// there is named, under the module its symbol names, and not described.
void JoinModules(MetaObjectList& list) {
  // Filled from all modules before any superclass is looked up, because a class may come before
  // its superclass. For a name that occurs twice the first unit stays, and the listed meta-objects
  // go in ahead of the ancestors.
  std::map<std::string, std::string> units;
  std::vector<MetaSuperclass> missing;
  for (const std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (const MetaObjectModel& m : *part) units.emplace(m.ClassName, m.Unit);
  for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (MetaObjectModel& m : *part) {
      if (m.Superclass.Home == SuperclassHome::None) continue;
      const auto found = units.find(m.Superclass.Name);
      if (found != units.end()) {
        m.Superclass.Home = SuperclassHome::Listed;
        m.Superclass.Unit = found->second;
      } else {
        // Set aside and added after the loop: growing Ancestors while it is being walked would
        // invalidate the iteration.
        missing.push_back(m.Superclass);
      }
    }
  for (const MetaSuperclass& superclass : missing) {
    // Many classes can share one missing superclass; the insertion fails from the second on, so it
    // gets one entry.
    if (!units.emplace(superclass.Name, superclass.Unit).second) continue;
    // With the name and unit alone, its own superclass stays None and the chain ends there.
    MetaObjectModel named;
    named.ClassName = superclass.Name;
    named.Unit = superclass.Unit;
    list.Ancestors.push_back(std::move(named));
  }
}

bool HoldsModuleLibrary(const fs::path& folder) { return !FindQtModuleLibraries(folder.string()).empty(); }

// The order of the arguments is the order of preference; empty when none is a folder.
std::string FirstFolder(std::initializer_list<fs::path> folders) {
  std::error_code error;
  for (const fs::path& folder : folders)
    if (fs::is_directory(folder, error)) return folder.string();
  return {};
}

// Here the libraries lie in a folder per architecture: "usr/lib/x86_64-linux-gnu" goes with the
// headers in "usr/include/x86_64-linux-gnu/qt6". With several such folders the first by name is
// taken.
std::optional<QtInstallationFolders> DebianStyleAt(const fs::path& root) {
  std::error_code error;
  std::vector<fs::path> triplets;
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "usr/lib", error))
    if (entry.is_directory(error) && HoldsModuleLibrary(entry.path())) triplets.push_back(entry.path());
  if (triplets.empty()) return std::nullopt;
  std::sort(triplets.begin(), triplets.end());
  const fs::path& libraries = triplets.front();
  return QtInstallationFolders{libraries.string(), FirstFolder({libraries / "qt6/metatypes", libraries / "metatypes"}),
                               FirstFolder({root / "usr/include" / libraries.filename() / "qt6"})};
}

void NoteBuild(QtInstallationRead& read, const ElfImage& image) {
  read.QtVersion = QtVersionOf(image);
  read.Machine = image.Machine();
  read.BigEndian = image.BigEndian();
}

// One module on its own, so that the modules can be read side by side.
QtInstallationRead ReadModule(const QtInstallationFolders& folders, const QtModuleLibrary& library) {
  QtInstallationRead read;
  // Only these two kinds of error turn into a notice. Any other is kept by the future and thrown
  // again where ReadQtInstallation calls get.
  try {
    const ElfImage image = ElfImage::Read(library.Path);
    // A library without meta-objects is passed over with no notice; its empty reading adds nothing
    // in Join.
    if (!ExportsMetaObjects(image)) return read;
    const std::optional<std::set<std::string>> byMetaTypes = PublicClassesByMetaTypes(folders, library.Module);
    AddModule(read, library.Module, ReadFileMetaObjects(image), byMetaTypes ? *byMetaTypes : PublicClassesByRule(image));
    NoteBuild(read, image);
    // Join takes a named module as the sign that version, machine and byte order are filled in.
    read.Modules.push_back(library.Module);
  } catch (const LibraryFileError& error) {
    read.Notices.push_back("Qt module " + library.Module + " left out: " + error.what());
  } catch (const nlohmann::json::exception& error) {
    read.Notices.push_back("Qt module " + library.Module + " left out: its metatypes file cannot be read (" +
                           error.what() + ")");
  }
  return read;
}

// Appends one module's reading, in the order of the modules.
void Join(QtInstallationRead& read, QtInstallationRead module) {
  const bool core = !module.Modules.empty() && module.Modules.front() == "QtCore";
  // The first module read sets the build, and QtCore replaces it when it comes: QtConcurrent sorts
  // before it and counts only until then. Later modules change nothing.
  if (!module.Modules.empty() && (read.Modules.empty() || core)) {
    read.QtVersion = module.QtVersion;
    read.Machine = module.Machine;
    read.BigEndian = module.BigEndian;
  }
  for (std::vector<MetaObjectModel>* part : {&module.List.MetaObjects, &module.List.Ancestors}) {
    std::vector<MetaObjectModel>& into = part == &module.List.MetaObjects ? read.List.MetaObjects : read.List.Ancestors;
    into.insert(into.end(), std::make_move_iterator(part->begin()), std::make_move_iterator(part->end()));
  }
  read.Modules.insert(read.Modules.end(), module.Modules.begin(), module.Modules.end());
  read.Notices.insert(read.Notices.end(), module.Notices.begin(), module.Notices.end());
}

}  // namespace

std::optional<QtInstallationFolders> QtInstallationAt(const std::string& root) {
  const fs::path prefix(root);
  // The layout with everything under one prefix is tried first, the one with a folder per
  // architecture after it.
  if (HoldsModuleLibrary(prefix / "lib"))
    return QtInstallationFolders{(prefix / "lib").string(), FirstFolder({prefix / "metatypes", prefix / "lib/metatypes"}),
                                 FirstFolder({prefix / "include"})};
  return DebianStyleAt(prefix);
}

std::vector<QtModuleLibrary> FindQtModuleLibraries(const std::string& folder) {
  std::vector<QtModuleLibrary> found;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (IsModuleLibraryName(name)) found.push_back({QtModuleOfLibrary(name), entry.path().string()});
  }
  // This order decides how the modules are joined, and so the order of the whole list.
  std::sort(found.begin(), found.end(),
            [](const QtModuleLibrary& a, const QtModuleLibrary& b) { return a.Module < b.Module; });
  return found;
}

// Follows the link's name without reading the library; empty when the file is not there.
std::string QtVersionInFolder(const std::string& folder) {
  return VersionOfInstalledName((fs::path(folder) / "libQt6Core.so.6").string());
}

std::set<std::string> PublicClassesByRule(const ElfImage& image) {
  std::set<std::string> classes;
  for (const ElfSymbol& symbol : image.Symbols()) {
    // The private symbol version marks what Qt exports for its own modules only.
    if (!symbol.Defined || !symbol.Exported || !symbol.Object || symbol.Version == "Qt_6_PRIVATE_API") continue;
    std::string name = ClassOfMetaObjectSymbol(symbol.Name);
    if (!name.empty() && !kPrivateHeaderExports.count(name)) classes.insert(std::move(name));
  }
  return classes;
}

// nullopt means that the files needed to judge are not there, and the caller falls back on
// PublicClassesByRule. An empty set is an answer: no class is public.
std::optional<std::set<std::string>> PublicClassesByMetaTypes(const QtInstallationFolders& folders,
                                                              const std::string& module) {
  const std::optional<fs::path> file = MetaTypesFileOf(folders.MetaTypes, module);
  const fs::path includes = fs::path(folders.Headers) / module;
  std::error_code error;
  // Without the test for empty headers, the path would be relative and looked up in the current
  // directory.
  if (!file || folders.Headers.empty() || !fs::is_directory(includes, error)) return std::nullopt;
  std::set<std::string> classes;
  for (const nlohmann::json& input : nlohmann::json::parse(ReadText(*file))) {
    // Only the file name is kept, as the recorded path belongs to the machine Qt was built on. A
    // header counts when it lies directly in the module's include folder, not in a folder below.
    const fs::path header = fs::path(input.at("inputFile").get<std::string>()).filename();
    if (header.extension() != ".h" || !fs::is_regular_file(includes / header, error)) continue;
    for (const nlohmann::json& cls : input.value("classes", nlohmann::json::array()))
      classes.insert(cls.at("qualifiedClassName").get<std::string>());
  }
  return classes;
}

QtInstallationRead ReadQtInstallation(const QtInstallationFolders& folders) {
  // Each module in a thread of its own: the files are independent, and reading them is most of
  // the first use of the Qt library.
  std::vector<std::future<QtInstallationRead>> modules;
  // The task copies library, which is gone once the loop moves on. The folders can be held by
  // reference, since a future from std::async waits for its task when destroyed.
  for (const QtModuleLibrary& library : FindQtModuleLibraries(folders.Libraries))
    modules.push_back(std::async(std::launch::async, [&folders, library] { return ReadModule(folders, library); }));
  QtInstallationRead read;
  // Waits in module order, whichever thread ends first, so the result does not depend on timing.
  for (std::future<QtInstallationRead>& module : modules) Join(read, module.get());
  JoinModules(read.List);
  ResolveNotifySignals(read.List);
  return read;
}
