// SPDX-License-Identifier: MIT
// kaleidex-describe on a Qt library and a Qt plugin on disk: the list, descriptions, JSON and
// used-by, checked against the fixture's own meta-objects and against the describer over the
// same file opened here; and a file that cannot be shown, reported as such.
#include "DescriptionTesting.h"
#include "Gauges.h"
#include "QtLibraryFile.h"
#include "QtPrefixFolder.h"
#include "TemporaryDirectory.h"
#include "ToolRun.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kGauges = KALEIDEX_FIXTURE_GAUGES;
const std::string kPlugin = KALEIDEX_FIXTURE_PLUGIN;

// The describer's text of a type of a library file, from the file opened in this process.
std::string ExpectedText(const std::string& path, std::string_view name, bool ancestors) {
  const std::unique_ptr<QtLibraryFile> file = QtLibraryFile::Open(path);
  for (const CatalogEntry& entry : file->Catalog()) {
    if (entry.Name != name) continue;
    std::string text;
    for (const std::string& line : Describe(name, entry.Record, ancestors)) text += line + "\n";
    return text;
  }
  ADD_FAILURE() << "no type " << name << " in " << path;
  return {};
}

// The lines of the long list that are the file's own meta-objects and what they declare; the
// list may go on with the value types their members use.
std::string DeclaredTypes(const std::string& longList) {
  std::string declared;
  std::istringstream lines(longList);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name, kind;
    std::getline(fields, name, '\t');
    std::getline(fields, kind, '\t');
    if (kind == "tkClass" || kind == "tkNamespace" || kind == "tkEnumerator" || kind == "tkFlags") declared += line + "\n";
  }
  return declared;
}

TEST(LibraryFileTool, ListsWhatTheLibraryExportsAndNothingElse) {
  const Outcome outcome = RunTool("--library " + kGauges + " --list --long");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  // HiddenGauge is not exported; QObject is an ancestor from Qt, not the library's. A flags
  // type is listed under its enum's name too.
  EXPECT_EQ(DeclaredTypes(outcome.Out),
            "DialGauge\ttkClass\tlibkaleidex_gauges.so\n"
            "Gauge\ttkClass\tlibkaleidex_gauges.so\n"
            "Gauge::Mode\ttkEnumerator\n"
            "Gauge::Option\ttkFlags\n"
            "Gauge::Options\ttkFlags\n"
            "Gauges\ttkNamespace\tlibkaleidex_gauges.so\n"
            "Gauges::Unit\ttkEnumerator\n"
            "Reading\ttkClass\tlibkaleidex_gauges.so\n");
  EXPECT_EQ(DeclaredTypes(RunTool("--library " + kPlugin + " --list --long").Out),
            "GaugePlugin\ttkClass\tlibkaleidex_gauge_plugin.so\n");
}

TEST(LibraryFileTool, DescribesTheTypesOfTheFileWithTheirQtAncestors) {
  const Outcome outcome = RunTool("--library " + kGauges + " dialgauge Reading gauges::unit");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, ExpectedText(kGauges, "DialGauge", true) + ExpectedText(kGauges, "Reading", true) +
                             ExpectedText(kGauges, "Gauges::Unit", true));
  // The chain runs through the library's own Gauge into Qt's QObject.
  for (const char* line : {"UnitName:       libkaleidex_gauges.so\n", "Parent:         Gauge\n", "Parent:         QObject\n"})
    EXPECT_NE(outcome.Out.find(line), std::string::npos) << line;
  EXPECT_EQ(RunTool("--library " + kGauges + " --no-ancestors DialGauge").Out, ExpectedText(kGauges, "DialGauge", false));
  EXPECT_EQ(RunTool("--library " + kPlugin + " GaugePlugin").Out, ExpectedText(kPlugin, "GaugePlugin", true));
  const Outcome unknown = RunTool("--library " + kGauges + " HiddenGauge");
  EXPECT_EQ(unknown.Status, 1);
  EXPECT_EQ(unknown.Err, "kaleidex-describe: no type named 'HiddenGauge'\n");
}

// Gauge's parent QObject, two levels down in DialGauge's chain, reads as the Qt library's own
// description of QObject (the chain's closing line aside).
TEST(LibraryFileTool, AnAncestorFromQtIsDescribedAsInTheQtLibrary) {
  const std::string dialGauge = RunTool("--library " + kGauges + " DialGauge").Out;
  const std::string qtObject = RunTool("--library qt QObject").Out;
  const std::string parentLine = "  Parent:         QObject\n";
  const std::size_t at = dialGauge.find(parentLine);
  ASSERT_NE(at, std::string::npos) << dialGauge;
  std::string ancestor;
  std::istringstream lines(dialGauge.substr(at + parentLine.size()));
  for (std::string line; std::getline(lines, line) && line.starts_with("    ");) ancestor += line.substr(4) + "\n";
  EXPECT_EQ(ancestor, qtObject.substr(qtObject.find('\n') + 1));
}

// A folder laid out as Qt's installer lays out its prefix, holding this machine's Core, Gui and
// Widgets: described as the Qt library describes them; a folder without Qt 6 is one line.
TEST(LibraryFileTool, AQtInstallationFolderIsDescribedAsTheQtLibrary) {
  const TTemporaryDirectory prefix;
  LinkMachineQtInto(prefix);
  for (const char* name : {"QPushButton", "QObject", "Qt::KeyboardModifier", "QStyle::SubControl", "Qt"}) {
    const Outcome folder = RunTool("--library " + prefix.Path() + " " + name);
    EXPECT_EQ(folder.Err, "") << name;
    EXPECT_EQ(folder.Status, 0) << name;
    EXPECT_EQ(folder.Out, RunTool(std::string("--library qt ") + name).Out) << name;
  }
  // A module whose file cannot be read is one line, and the rest is there.
  WriteWholeFile(prefix / "lib/libQt6Broken.so.6", "not a library\n");
  const Outcome broken = RunTool("--library " + prefix.Path() + " QObject");
  EXPECT_EQ(broken.Status, 0);
  EXPECT_EQ(broken.Out, RunTool("--library qt QObject").Out);
  EXPECT_EQ(broken.Err, "kaleidex-describe: Qt module QtBroken left out: " + prefix / "lib/libQt6Broken.so.6" +
                            ": not an ELF file\n");

  const TTemporaryDirectory empty;
  const Outcome none = RunTool("--library " + empty.Path() + " QObject");
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(none.Err, "kaleidex-describe: " + empty.Path() +
                          ": no Qt 6 library in the folder (it looked for lib/libQt6*.so.6 or usr/lib/TRIPLET/libQt6*.so.6)\n");
}

TEST(LibraryFileTool, JsonCarriesWhatTheFixturesMetaObjectsSay) {
  const Outcome outcome = RunTool("--library " + kGauges + " --format json Gauge Gauge::Options");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const auto types = nlohmann::json::parse(outcome.Out)["types"];
  ASSERT_EQ(types.size(), 2u);
  const QMetaObject& gauge = Gauge::staticMetaObject;
  EXPECT_EQ(types[0]["unit"], "libkaleidex_gauges.so");
  EXPECT_EQ(types[0]["parent"]["name"], "QObject");
  ASSERT_EQ(types[0]["properties"].size(), static_cast<std::size_t>(gauge.propertyCount()));
  for (const auto& property : types[0]["properties"]) {
    const QMetaProperty p = gauge.property(property["index"].get<int>());
    EXPECT_EQ(property["name"], p.name());
    EXPECT_EQ(property["writable"], p.isWritable()) << p.name();
  }
  std::vector<std::string> methods, expectedMethods;
  for (const auto& method : types[0]["methods"]) methods.push_back(method["name"]);
  for (int i = 0; i < gauge.methodCount(); ++i)
    if (!(gauge.method(i).attributes() & QMetaMethod::Cloned)) expectedMethods.push_back(gauge.method(i).name().toStdString());
  EXPECT_EQ(methods, expectedMethods);

  const QMetaEnum options = QMetaEnum::fromType<Gauge::Options>();
  EXPECT_EQ(types[1]["kind"], "tkFlags");
  ASSERT_EQ(types[1]["keys"].size(), static_cast<std::size_t>(options.keyCount()));
  for (int k = 0; k < options.keyCount(); ++k) {
    EXPECT_EQ(types[1]["keys"][k]["key"], options.key(k));
    EXPECT_EQ(types[1]["keys"][k]["value"], options.value(k));
  }
}

// Qt keeps a plugin's IID and metadata apart from its instance's meta-object; they come after its
// own class info (it has none), the metadata as the plugin's JSON file has it.
TEST(LibraryFileTool, APluginShowsItsIidAndMetadataAsClassInfo) {
  const std::string text = RunTool("--library " + kPlugin + " --no-ancestors GaugePlugin").Out;
  EXPECT_NE(text.find("\nClassInfo:      IID = org.kaleidex.GaugePlugin/1.0\nClassInfo:      MetaData = {"),
            std::string::npos)
      << text;
  const Outcome outcome = RunTool("--library " + kPlugin + " --format json GaugePlugin");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const auto classInfo = nlohmann::json::parse(outcome.Out)["types"][0]["classInfo"];
  ASSERT_EQ(classInfo.size(), 2u) << classInfo;
  EXPECT_EQ(classInfo[0]["name"], "IID");
  EXPECT_EQ(classInfo[0]["value"], "org.kaleidex.GaugePlugin/1.0");
  EXPECT_EQ(classInfo[1]["name"], "MetaData");
  std::ifstream authored(KALEIDEX_FIXTURE_PLUGIN_JSON);
  EXPECT_EQ(nlohmann::json::parse(classInfo[1]["value"].get<std::string>()), nlohmann::json::parse(authored));
  // A library that is no plugin has no such class info.
  EXPECT_EQ(nlohmann::json::parse(RunTool("--library " + kGauges + " --format json Gauge").Out)["types"][0]["classInfo"],
            nlohmann::json::array());
}

TEST(LibraryFileTool, UsedByFindsPropertiesAndParentsWithinTheFile) {
  const struct {
    const char* Name;
    const char* Use;
  } cases[] = {
      {"Gauge::Mode", "Gauge\tproperty\tmode\n"},
      {"Reading", "Gauge\tproperty\tlast\n"},
      {"Gauges::Unit", "Reading\tproperty\tunit\n"},
      {"Gauge", "DialGauge\tparent\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool("--library " + kGauges + " --used-by " + c.Name);
    EXPECT_EQ(outcome.Status, 0) << c.Name << ": " << outcome.Err;
    EXPECT_NE(outcome.Out.find(c.Use), std::string::npos) << c.Name << ": " << outcome.Out;
  }
}

// A library whose load-time code leaves a file is listed and described, and a plugin with such
// a library planted beside it as its ".avx2" twin is listed as itself: the mark never appears.
// Loading the library, as the check that it does leave its mark, comes last.
TEST(LibraryFileTool, NothingOfANamedFileRuns) {
  const std::string mark = KALEIDEX_LOAD_MARK, marked = KALEIDEX_FIXTURE_LOAD_TIME_MARK;
  std::filesystem::remove(mark);
  const Outcome list = RunTool("--library " + marked + " --list");
  EXPECT_EQ(list.Out, "int\nMarked\n") << list.Err;
  const Outcome described = RunTool("--library " + marked + " --format json Marked");
  EXPECT_EQ(described.Status, 0) << described.Err;
  EXPECT_FALSE(std::filesystem::exists(mark));

  const TTemporaryDirectory dir;
  const std::string plugin = dir / "libkaleidex_gauge_plugin.so";
  WriteWholeFile(plugin, ReadWholeFile(kPlugin));
  WriteWholeFile(plugin + ".avx2", ReadWholeFile(marked));
  const Outcome twin = RunTool("--library " + plugin + " --list --long");
  EXPECT_EQ(twin.Out.substr(0, twin.Out.find('\n')), "GaugePlugin\ttkClass\tlibkaleidex_gauge_plugin.so") << twin.Err;
  EXPECT_FALSE(std::filesystem::exists(mark));

  // The mark of this load goes to a place of its own, which the window's test does not watch.
  const std::string ownMark = dir / "mark";
  setenv("KALEIDEX_LOAD_MARK", ownMark.c_str(), 1);
  EXPECT_NE(dlopen(marked.c_str(), RTLD_NOW), nullptr);
  EXPECT_TRUE(std::filesystem::exists(ownMark));
}

// A file name that holds an ESC and a line end is written escaped in every text output: it
// neither acts on the terminal nor splits a record of the long list.
TEST(LibraryFileTool, NamesFromOutsideAreWrittenEscaped) {
  const TTemporaryDirectory dir;
  const std::string path = dir / "lib\x1b[2Jgau\nges.so";
  WriteWholeFile(path, ReadWholeFile(kGauges));
  const std::string unit = "lib\\x1b[2Jgau\\x0ages.so";
  const Outcome list = RunChild(KALEIDEX_DESCRIBE, {"--library", path, "--list", "--long"}, {});
  ASSERT_EQ(list.Status, 0) << list.Err;
  EXPECT_NE(list.Out.find("\nGauge\ttkClass\t" + unit + "\n"), std::string::npos) << list.Out;
  const Outcome described = RunChild(KALEIDEX_DESCRIBE, {"--library", path, "Gauge"}, {});
  ASSERT_EQ(described.Status, 0) << described.Err;
  EXPECT_NE(described.Out.find(unit), std::string::npos) << described.Out;
  for (const std::string& out : {list.Out, described.Out}) EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

// A library file's documents name it by its title; the class library's name none.
TEST(LibraryFileTool, ALibraryFilesDocumentsCarryItsTitle) {
  const std::string title = "libkaleidex_gauges.so (Qt 6." + std::to_string(QT_VERSION_MINOR) + ")";
  for (const std::string& arguments : {"--list --format json", "--format json Gauge"}) {
    const Outcome outcome = RunTool("--library " + kGauges + " " + arguments);
    ASSERT_EQ(outcome.Status, 0) << outcome.Err;
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(outcome.Out);
    EXPECT_EQ(document.begin().key(), "$schema");
    EXPECT_EQ(document.value("library", ""), title) << arguments;
  }
  EXPECT_FALSE(nlohmann::json::parse(RunTool("--format json TButton").Out).contains("library"));
}

// A meta-object whose name is longer than a type's name may be is left out in one line; the
// rest of the file is listed.
TEST(LibraryFileTool, AMetaObjectWithTooLongANameIsLeftOutAndTheRestListed) {
  const Outcome outcome = RunTool("--library " KALEIDEX_FIXTURE_LONG_CLASS_NAME " --list");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, "int\nRuler\n");
  EXPECT_EQ(outcome.Err, "kaleidex-describe: " KALEIDEX_FIXTURE_LONG_CLASS_NAME ": the meta-object "
                         "'MeasureMeasureMeasureMeasureMeasureMeasu...' is left out: its name is longer than 255 "
                         "characters\n");
}

TEST(LibraryFileTool, AFileThatCannotBeShownIsReportedOnStandardErrorWithStatusOne) {
  const struct {
    std::string Path;
    std::string Error;
  } cases[] = {
      {"./libnone.so", "kaleidex-describe: ./libnone.so: no such file\n"},
      {KALEIDEX_FIXTURE_NO_METAOBJECTS,
       "kaleidex-describe: no meta-objects are exported by " KALEIDEX_FIXTURE_NO_METAOBJECTS "\n"},
      {KALEIDEX_FIXTURE_QT5,
       "kaleidex-describe: " KALEIDEX_FIXTURE_QT5 ": built against Qt 5 (it needs libQt5Core.so.5), not Qt 6\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool("--library " + c.Path + " --list");
    EXPECT_EQ(outcome.Status, 1) << c.Path;
    EXPECT_EQ(outcome.Err, c.Error);
    EXPECT_EQ(outcome.Out, "");
  }
}

// An example's file as this machine has it: another machine's package, unpacked under
// /srv/arm64 in the examples, is the one fetched for the tests.
std::string ExampleFile(const std::string& arguments) {
  constexpr std::string_view unpacked = "/srv/arm64/";
  if (!arguments.starts_with(unpacked)) return arguments;
  return std::string(KALEIDEX_DEBIAN_PACKAGES) + "/bookworm-arm64/root/" + arguments.substr(unpacked.size());
}

// Each example of the tool on a file in `text`: from its "$ kaleidex-describe --library /" line to
// `end`, checked against what the tool prints for it on this machine. Those whose file is not
// installed here are left out; none, and the test is skipped.
void ExpectExamplesAreTheRealOutput(const std::string& text, const std::string& end) {
  const std::string prompt = "$ kaleidex-describe --library /";
  int checked = 0;
  for (std::size_t start = text.find(prompt); start != std::string::npos; start = text.find(prompt, start + 1)) {
    const std::size_t lineEnd = text.find('\n', start);
    const std::string arguments = ExampleFile(text.substr(start + 30, lineEnd - start - 30));
    const std::string path = arguments.substr(0, arguments.find(' '));
    if (!std::ifstream(path)) continue;
    const std::size_t stop = text.find(end, lineEnd);
    ASSERT_NE(stop, std::string::npos);
    const Outcome outcome = RunTool("--library " + arguments);
    EXPECT_EQ(outcome.Status, 0) << arguments << ": " << outcome.Err;
    EXPECT_EQ(text.substr(lineEnd + 1, stop - lineEnd - 1), outcome.Out) << arguments;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no example's file is installed here";
}

// The examples on Qt's own plugins in the README and the man page are what the tool prints for
// them on this machine.
TEST(LibraryFileTool, ExamplesOnQtPluginsAreTheRealOutput) {
  const std::string readme = ReadWholeFile(KALEIDEX_README);
  EXPECT_NE(readme.find("$ kaleidex-describe --library /"), std::string::npos);
  ExpectExamplesAreTheRealOutput(readme, "```");
  // The page's source, its minus signs written as roff has them.
  std::string page = ReadWholeFile(KALEIDEX_MAN_PAGE_EXAMPLES);
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
  EXPECT_NE(page.find("$ kaleidex-describe --library /"), std::string::npos);
  ExpectExamplesAreTheRealOutput(page, ".fi\n");
}

}  // namespace
