// SPDX-License-Identifier: MIT
// Where the Qt library's list comes from: the module libraries found in a folder by name, the
// public meta-objects of each from Qt's metatypes files or, without them, by the rule that
// agrees with them on every module of this machine, and the whole list against what each
// module's library really exports.
#include "ChildProcess.h"
#include "ElfImage.h"
#include "QtInstallation.h"
#include "QtLibrary.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const QtInstallationFolders kMachine = {KALEIDEX_QT_LIBRARIES, KALEIDEX_QT_METATYPES, KALEIDEX_QT_HEADERS};

TEST(QtModuleLibraries, FoundByTheirNamesAToZAndTheVersionFromTheInstalledName) {
  TTemporaryDirectory dir;
  for (const char* name : {"libQt6Widgets.so.6", "libQt6Core.so.6.8.2", "libQt6Gui.so", "libQt5Core.so.5",
                           "libQt6Quick3D.so.6", "libQt6Svg.so.6.debug", "libqgif.so", "libQt6.so.6", "libQt6X.Y.so.6"})
    WriteWholeFile(dir / name, "");
  std::filesystem::create_symlink("libQt6Core.so.6.8.2", dir / "libQt6Core.so.6");
  std::vector<std::pair<std::string, std::string>> found;
  for (const QtModuleLibrary& library : FindQtModuleLibraries(dir.Path()))
    found.emplace_back(library.Module, std::filesystem::path(library.Path).filename().string());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"QtCore", "libQt6Core.so.6"}, {"QtQuick3D", "libQt6Quick3D.so.6"}, {"QtWidgets", "libQt6Widgets.so.6"}};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(QtVersionInFolder(dir.Path()), "6.8.2");
  EXPECT_TRUE(FindQtModuleLibraries(dir / "absent").empty());
  EXPECT_EQ(QtVersionInFolder(dir / "absent"), "");
}

// Both layouts of a Qt installation, each with its metatypes files in either place.
TEST(QtInstallationLayouts, AnInstallersPrefixOrADebianStyleRootWithTheirMetatypesAndHeaders) {
  const struct {
    const char* Libraries;
    const char* MetaTypes;  // empty: none
    const char* Headers;
  } cases[] = {
      {"lib", "metatypes", "include"},
      {"lib", "lib/metatypes", "include"},
      {"lib", "", ""},
      {"usr/lib/aarch64-linux-gnu", "usr/lib/aarch64-linux-gnu/qt6/metatypes", "usr/include/aarch64-linux-gnu/qt6"},
      {"usr/lib/aarch64-linux-gnu", "usr/lib/aarch64-linux-gnu/metatypes", "usr/include/aarch64-linux-gnu/qt6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.MetaTypes);
    TTemporaryDirectory root;
    std::filesystem::create_directories(root / c.Libraries);
    std::filesystem::create_directories(root / "usr/lib/aarch64-linux-gnu/cmake");  // a folder beside, without Qt
    WriteWholeFile(root / c.Libraries + "/libQt6Core.so.6", "");
    for (const char* folder : {c.MetaTypes, c.Headers})
      if (*folder != '\0') std::filesystem::create_directories(root / folder);
    const std::optional<QtInstallationFolders> found = QtInstallationAt(root.Path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Libraries, root / c.Libraries);
    EXPECT_EQ(found->MetaTypes, *c.MetaTypes ? root / c.MetaTypes : std::string());
    EXPECT_EQ(found->Headers, *c.Headers ? root / c.Headers : std::string());
  }
  TTemporaryDirectory empty;
  std::filesystem::create_directories(empty / "usr/lib/x86_64-linux-gnu");
  WriteWholeFile(empty / "usr/lib/x86_64-linux-gnu/libQt5Core.so.5", "");
  EXPECT_FALSE(QtInstallationAt(empty.Path()));
}

// The rule for a module whose metatypes file is not installed gives the same set as the file
// wherever both are there.
TEST(PublicMetaObjectRule, AgreesWithTheMetatypesFileOfEveryModuleOnTheMachine) {
  int compared = 0;
  for (const QtModuleLibrary& library : FindQtModuleLibraries(kMachine.Libraries)) {
    const std::optional<std::set<std::string>> byMetaTypes = PublicClassesByMetaTypes(kMachine, library.Module);
    if (!byMetaTypes) continue;
    const std::set<std::string> byRule = PublicClassesByRule(ElfImage::Read(library.Path));
    EXPECT_EQ(byRule, *byMetaTypes) << library.Module;
    ++compared;
  }
  EXPECT_GE(compared, 9);
}

// The file that the running Qt's library folder holds under that name, with its links followed.
std::string LibraryFile(const std::string& module) {
  return std::filesystem::canonical(std::string(KALEIDEX_QT_LIBRARIES) + "/libQt6" + module.substr(2) + ".so.6");
}

// The classes whose staticMetaObject the library exports, as nm shows them.
std::set<std::string> ExportedMetaObjects(const std::string& file) {
  // -D reads the dynamic symbols, which are what a library exports, --defined-only drops those it
  // merely imports, and -C turns the mangled names into C++ ones.
  const TChildOutcome nm = RunChild("/usr/bin/nm", {"-D", "-C", "--defined-only", file});
  EXPECT_EQ(nm.Status, 0) << nm.Err;
  std::set<std::string> classes;
  std::istringstream lines(nm.Out);
  for (std::string line; std::getline(lines, line);) {
    // "address type name@version"; a demangled name may hold blanks.
    const std::size_t start = line.find(' ', line.find(' ') + 1) + 1;
    // In "0012 D QShape::staticMetaObject@@V" the name starts after the second blank and ends
    // before the first @. Without a version, find returns npos and the length reaches past the
    // end, which substr cuts to the rest of the line.
    const std::string symbol = line.substr(start, line.find('@', start) - start);
    const std::string suffix = "::staticMetaObject";
    // Only the last part is removed, so QShape::Corner::staticMetaObject leaves the nested name
    // QShape::Corner.
    if (symbol.ends_with(suffix)) classes.insert(symbol.substr(0, symbol.size() - suffix.size()));
  }
  return classes;
}

// A class is public when its module installs the header named after it (or after the class
// it is nested in), as Qt does for every public class.
bool HasPublicHeader(const std::string& includeDir, const std::string& className) {
  // For QShape::Corner the file looked for is QShape, without an extension. A name without "::" is
  // used whole, because substr accepts npos as its length.
  return std::filesystem::is_regular_file(includeDir + "/" + className.substr(0, className.find("::")));
}

TEST(QtLibraryCoverage, EveryExportedMetaObjectWithAPublicHeaderIsListedAndNothingElse) {
  std::set<std::pair<std::string, std::string>> listed, expected;
  std::set<std::string> modules;
  for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects) modules.insert(m.Unit);
  for (const std::string& module : modules) {
    const std::string includes = std::string(KALEIDEX_QT_HEADERS) + "/" + module;
    if (!std::filesystem::is_directory(includes)) continue;  // no -dev package: the rule's, held above
    for (const std::string& cls : ExportedMetaObjects(LibraryFile(module)))
      if (HasPublicHeader(includes, cls)) expected.insert({module, cls});
  }
  for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects)
    if (std::filesystem::is_directory(std::string(KALEIDEX_QT_HEADERS) + "/" + m.Unit)) listed.insert({m.Unit, m.ClassName});
  EXPECT_EQ(listed, expected);
  for (const char* module :
       {"QtCore", "QtGui", "QtWidgets", "QtDBus", "QtNetwork", "QtOpenGLWidgets", "QtPrintSupport", "QtSql", "QtTest"})
    EXPECT_EQ(modules.count(module), 1u) << module;
  EXPECT_TRUE(listed.count({"QtGui", "QVulkanWindow"}));
  EXPECT_TRUE(QtLibraryNotices().empty());
}

}  // namespace
