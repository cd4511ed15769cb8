// SPDX-License-Identifier: MIT
// Where the Qt library's list comes from: qt-metatypes-list over a small metatypes file of its
// own, the run-time look-up of each meta-object by its symbol, and the whole list against what
// each module's library really exports.
#include "ChildProcess.h"
#include "QtLibrary.h"
#include "QtModules.h"
#include "TemporaryDirectory.h"

#include <QObject>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A module "QtShapes" whose metatypes file names a public header, a private header, a header
// that was never installed and a source file.
class MetaTypesListRun : public ::testing::Test {
 protected:
  TTemporaryDirectory dir;

  void SetUp() override {
    std::filesystem::create_directories(dir / "include/QtShapes/private");
    WriteWholeFile(dir / "include/QtShapes/qshape.h", "");
    WriteWholeFile(dir / "include/QtShapes/private/qshape_p.h", "");
  }

  std::string Module(const std::string& name, const std::string& json) {
    const std::string file = dir / (name + "_metatypes.json");
    WriteWholeFile(file, json);
    return file;
  }

  TChildOutcome List(const std::vector<std::string>& moduleArguments) {
    std::vector<std::string> arguments = {dir / "list.cpp"};
    arguments.insert(arguments.end(), moduleArguments.begin(), moduleArguments.end());
    return RunChild(KALEIDEX_METATYPES_LIST, arguments);
  }

  std::string Listed() { return ReadWholeFile(dir / "list.cpp"); }
};

const char* const kShapes = R"([
  {"inputFile": "qshape.h", "classes": [
     {"className": "QShape", "qualifiedClassName": "QShape", "object": true,
      "enums": [{"name": "Sides"}, {"name": "Edges", "alias": "Edge", "isFlag": true}, {"name": "Edge"}]},
     {"className": "Corner", "qualifiedClassName": "QShape::Corner", "gadget": true},
     {"className": "Shapes", "qualifiedClassName": "Shapes", "namespace": true}]},
  {"inputFile": "qshape_p.h", "classes": [{"qualifiedClassName": "QShapeEngine", "object": true}]},
  {"inputFile": "qcircle.h", "classes": [{"qualifiedClassName": "QCircle", "object": true}]},
  {"inputFile": "qshape.cpp", "classes": [{"qualifiedClassName": "QShapeWorker", "object": true}]}
])";

TEST_F(MetaTypesListRun, ListsWhatPublicHeadersDeclareWithKindAndSymbol) {
  const TChildOutcome run = List({"QtShapes", Module("shapes", kShapes), dir / "include/QtShapes", "libQt6Shapes.so.6",
                                  "QtEmpty", Module("empty", "[]"), dir / "include/QtShapes", "libQt6Empty.so.6"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string listed = Listed();
  for (const char* entry : {R"({"QtShapes", "libQt6Shapes.so.6", {)",
                            R"({MetaObjectKind::Object, "QShape", "_ZN6QShape16staticMetaObjectE"})",
                            R"({MetaObjectKind::Gadget, "QShape::Corner", "_ZN6QShape6Corner16staticMetaObjectE"})",
                            R"({MetaObjectKind::Namespace, "Shapes", "_ZN6Shapes16staticMetaObjectE"})"})
    EXPECT_NE(listed.find(entry), std::string::npos) << entry << "\n" << listed;
  for (const char* absent : {"QShapeEngine", "QCircle", "QShapeWorker", "QtEmpty", "QShape::Edges"})
    EXPECT_EQ(listed.find(absent), std::string::npos) << absent;
  // Each enum once, a flags type by its enum, its sign from the header that declares it.
  for (const char* once : {"#include <QtShapes/qshape.h>\n", R"({"QShape::Sides", UnsignedEnum<QShape::Sides>})",
                           R"({"QShape::Edge", UnsignedEnum<QShape::Edge>})"}) {
    EXPECT_NE(listed.find(once), std::string::npos) << once << "\n" << listed;
    EXPECT_EQ(listed.find(once), listed.rfind(once)) << once;
  }
}

// QtCore's own metatypes file, as the build finds it.
std::string QtCoreMetaTypes() {
  for (const auto& file : std::filesystem::directory_iterator(KALEIDEX_QT_METATYPES)) {
    const std::string name = file.path().filename().string();
    if (name.starts_with("qt6core_") && name.ends_with("_metatypes.json")) return file.path().string();
  }
  return std::string();
}

TEST_F(MetaTypesListRun, ANewInputRewritesTheList) {
  const std::string core = QtCoreMetaTypes();
  ASSERT_FALSE(core.empty()) << "no QtCore metatypes in " KALEIDEX_QT_METATYPES;
  const std::string include = std::string(KALEIDEX_QT_HEADERS) + "/QtCore";
  const std::string object = R"({MetaObjectKind::Object, "QObject", "_ZN7QObject16staticMetaObjectE"})";
  ASSERT_EQ(List({"QtCore", Module("core", "[]"), include, "libQt6Core.so.6"}).Status, 0);
  EXPECT_EQ(Listed().find("QObject"), std::string::npos);
  const TChildOutcome run = List({"QtCore", core, include, "libQt6Core.so.6"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(Listed().find(object), std::string::npos) << Listed();
}

TEST_F(MetaTypesListRun, BadInputFailsTheBuildWithTheReason) {
  const std::string include = dir / "include/QtShapes";
  const struct {
    const char* Json;
    const char* Reason;
  } cases[] = {
      {R"([{"inputFile": "qshape.h", "classes": [{"qualifiedClassName": "QSHAPE", "object": true}]}])",
       "QSHAPE and QShape differ only in case"},
      {R"([{"inputFile": "qshape.h", "classes": [{"qualifiedClassName": "QThing"}]}])",
       "QThing is neither object, gadget nor namespace"},
      {R"([{"inputFile": "qshape.h", "classes": [)", "second_metatypes.json"},
      {R"([{"classes": []}])", "second_metatypes.json"},
  };
  for (const auto& c : cases) {
    const TChildOutcome run = List({"QtShapes", Module("shapes", kShapes), include, "libQt6Shapes.so.6", "QtSecond",
                                    Module("second", c.Json), include, "libQt6Second.so.6"});
    EXPECT_EQ(run.Status, 1) << c.Json;
    EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "list.cpp")) << c.Json;
  }
  EXPECT_EQ(List({"QtShapes", dir / "missing.json", include, "libQt6Shapes.so.6"}).Status, 1);
}

TEST(QtModuleLoading, FindsEachMetaObjectByItsSymbolAndLeavesOutWhatIsMissing) {
  const std::vector<QtModule> modules = {
      {"QtCore",
       "libQt6Core.so.6",
       {{MetaObjectKind::Object, "QObject", "_ZN7QObject16staticMetaObjectE"},
        {MetaObjectKind::Object, "QNotExported", "_ZN12QNotExported16staticMetaObjectE"},
        {MetaObjectKind::Namespace, "Qt", "_ZN2Qt16staticMetaObjectE"}},
       {{"Qt::KeyboardModifier", true}, {"Qt::SignedThing", false}}},
      {"QtMissing",
       "libQt6Missing.so.6",
       {{MetaObjectKind::Object, "QGone", "_ZN5QGone16staticMetaObjectE"}},
       {{"QGone::Kind", true}}},
  };
  const LoadedMetaObjects loaded = LoadMetaObjects(modules);
  ASSERT_EQ(loaded.MetaObjects.size(), 2u);
  EXPECT_EQ(loaded.MetaObjects[0].Unit, "QtCore");
  EXPECT_EQ(loaded.MetaObjects[0].MetaObject, &QObject::staticMetaObject);
  EXPECT_EQ(loaded.MetaObjects[1].MetaObject, &Qt::staticMetaObject);
  EXPECT_EQ(loaded.MetaObjects[1].Kind, MetaObjectKind::Namespace);
  ASSERT_EQ(loaded.Notices.size(), 1u);
  EXPECT_EQ(loaded.Notices[0].rfind("Qt module QtMissing left out: libQt6Missing.so.6", 0), 0u) << loaded.Notices[0];
  EXPECT_EQ(loaded.Notices[0].find('\n'), std::string::npos);
  EXPECT_EQ(loaded.UnsignedEnums, std::set<std::string>{"Qt::KeyboardModifier"});  // of the modules opened
}

// The file a module's library was opened from.
std::string LibraryFile(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return std::string();
  link_map* map = nullptr;
  dlinfo(handle, RTLD_DI_LINKMAP, &map);
  return map != nullptr ? map->l_name : std::string();
}

// The classes whose staticMetaObject the library exports, as nm shows them.
std::set<std::string> ExportedMetaObjects(const std::string& file) {
  const TChildOutcome nm = RunChild("/usr/bin/nm", {"-D", "-C", "--defined-only", file});
  EXPECT_EQ(nm.Status, 0) << nm.Err;
  std::set<std::string> classes;
  std::istringstream lines(nm.Out);
  for (std::string line; std::getline(lines, line);) {
    // "address type name@version"; a demangled name may hold blanks.
    const std::size_t start = line.find(' ', line.find(' ') + 1) + 1;
    const std::string symbol = line.substr(start, line.find('@', start) - start);
    const std::string suffix = "::staticMetaObject";
    if (symbol.ends_with(suffix)) classes.insert(symbol.substr(0, symbol.size() - suffix.size()));
  }
  return classes;
}

// A class is public when its module installs the header named after it (or after the class
// it is nested in), as Qt does for every public class.
bool HasPublicHeader(const std::string& includeDir, const std::string& className) {
  return std::filesystem::is_regular_file(includeDir + "/" + className.substr(0, className.find("::")));
}

TEST(QtLibraryCoverage, EveryExportedMetaObjectWithAPublicHeaderIsListedAndNothingElse) {
  QtLibraryCatalog();  // opens the modules
  std::set<std::pair<std::string, std::string>> listed, expected;
  for (const ListedMetaObject& entry : QtLibraryMetaObjects())
    listed.insert({entry.Unit, entry.MetaObject->className()});
  std::set<std::string> modules;
  for (const QtModule& module : InstalledQtModules()) {
    modules.insert(module.Name);
    const std::string file = LibraryFile(module.Library);
    ASSERT_FALSE(file.empty()) << module.Library;
    for (const std::string& cls : ExportedMetaObjects(file))
      if (HasPublicHeader(std::string(KALEIDEX_QT_HEADERS) + "/" + module.Name, cls))
        expected.insert({module.Name, cls});
  }
  EXPECT_EQ(listed, expected);
  for (const char* module :
       {"QtCore", "QtGui", "QtWidgets", "QtDBus", "QtNetwork", "QtOpenGLWidgets", "QtPrintSupport", "QtSql", "QtTest"})
    EXPECT_EQ(modules.count(module), 1u) << module;
  EXPECT_TRUE(listed.count({"QtGui", "QVulkanWindow"}));
  EXPECT_TRUE(QtLibraryNotices().empty());
}

}  // namespace
