// SPDX-License-Identifier: MIT
// kaleidex-describe on the Qt library: descriptions, the list, JSON and used-by, checked against
// the Qt library's records and against what QMetaObject itself reports. No display is needed.
#include "DescriptionTesting.h"
#include "QtLibrary.h"
#include "ToolRun.h"
#include "TypeJson.h"

#include <QAbstractButton>
#include <QGraphicsAnchor>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QSizePolicy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

// Looks for the exact spelling, letter case included. An unknown name records a failure without
// stopping the test, and the caller gets null.
const TypeInfoRecord* QtRecord(std::string_view name) {
  for (const CatalogEntry& entry : QtLibraryCatalog())
    if (entry.Name == name) return entry.Record;
  ADD_FAILURE() << "no Qt type " << name;
  return nullptr;
}

// Builds the expected output in this process from the same record, one newline after each line, so
// the tests compare the tool's whole output rather than fragments.
std::string ExpectedText(std::string_view name, bool ancestors) {
  std::string text;
  for (const std::string& line : Describe(name, QtRecord(name), ancestors)) text += line + "\n";
  return text;
}

TEST(QtLibraryTool, DescribesAndListsTheQtLibrary) {
  // The first name is in lower case on purpose: the tool must find QSizePolicy::Policy regardless
  // of case and print its proper spelling. The three descriptions follow one another in the order
  // of the arguments.
  Outcome outcome = RunTool("--library qt qsizepolicy::policy Qt QPushButton");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, ExpectedText("QSizePolicy::Policy", true) + ExpectedText("Qt", true) +
                             ExpectedText("QPushButton", true));
  EXPECT_EQ(RunTool("--library qt --no-ancestors QPushButton").Out, ExpectedText("QPushButton", false));

  // The plain list is one name per line in catalog order, so a flags record appears once for each
  // of its names.
  std::string names;
  for (const CatalogEntry& entry : QtLibraryCatalog()) names.append(entry.Name).append("\n");
  EXPECT_EQ(RunTool("--library qt --list").Out, names);
  const std::string longList = RunTool("--library qt --list --long").Out;
  // Classes and namespaces carry their module as a third column, while flags and enumerators end
  // after the kind. The newline in each pattern checks that nothing follows.
  for (const char* line : {"Qt\ttkNamespace\tQtCore\n", "QPushButton\ttkClass\tQtWidgets\n", "Qt::Alignment\ttkFlags\n",
                           "QSizePolicy::Policy\ttkEnumerator\n"})
    EXPECT_NE(longList.find(line), std::string::npos) << line;

  // No display, no platform plugin: describing the Qt library needs neither.
  const Outcome headless = RunTool("--library qt QPushButton", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  EXPECT_EQ(headless.Status, 0) << headless.Err;
  // The text must be the same as in the ordinary run, not merely free of an error.
  EXPECT_EQ(headless.Out, ExpectedText("QPushButton", true));

  outcome = RunTool("--library qt TButton");  // the class library's names are not Qt's
  // Status 1 means the name was not found; a wrong command line gives 2, as the last test of this
  // file shows.
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_EQ(outcome.Err, "kaleidex-describe: no type named 'TButton'\n");
}

// A flags type is listed under its enum's name and its own; the JSON list holds each record once.
TEST(QtLibraryTool, JsonListHoldsEachTypeOnce) {
  // Records are compared by address, so two names that lead to the same record count once.
  std::set<const TypeInfoRecord*> records;
  for (const CatalogEntry& entry : QtLibraryCatalog()) records.insert(entry.Record);
  ASSERT_LT(records.size(), QtLibraryCatalog().size());  // names that share a record, or this shows nothing
  const Outcome outcome = RunTool("--library qt --list --format json --no-ancestors");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const auto document = nlohmann::json::parse(outcome.Out);
  std::vector<std::string> names;
  for (const auto& type : document["types"]) names.push_back(type["name"]);
  // With the distinctness check on the next line, this rules out one type written twice making up
  // for another left out, which a count alone would miss.
  EXPECT_EQ(names.size(), records.size());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// Takes one flags type and one class through the JSON output and compares them with the Qt this
// test is linked with, not with the library's records.
TEST(QtLibraryTool, JsonCarriesWhatQMetaObjectReports) {
  const Outcome outcome = RunTool("--library qt --format json Qt::Alignment QAbstractButton");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const auto types = nlohmann::json::parse(outcome.Out)["types"];
  // The types stand in the order they were asked for, so index 0 is the flags type and index 1 the
  // class below.
  ASSERT_EQ(types.size(), 2u);

  const QMetaEnum alignment = QMetaEnum::fromType<Qt::Alignment>();
  EXPECT_EQ(types[0]["kind"], "tkFlags");
  EXPECT_EQ(types[0]["scope"], "Qt");
  EXPECT_EQ(types[0]["enumName"], alignment.enumName());
  // Checked first, because the loop indexes the JSON keys by Qt's count.
  ASSERT_EQ(types[0]["keys"].size(), static_cast<std::size_t>(alignment.keyCount()));
  for (int k = 0; k < alignment.keyCount(); ++k) {
    EXPECT_EQ(types[0]["keys"][k]["key"], alignment.key(k));
    EXPECT_EQ(types[0]["keys"][k]["value"], alignment.value(k));
  }

  const QMetaObject& button = QAbstractButton::staticMetaObject;
  const auto& cls = types[1];
  EXPECT_EQ(cls["unit"], "QtWidgets");
  ASSERT_EQ(cls["properties"].size(), static_cast<std::size_t>(button.propertyCount()));
  for (const auto& property : cls["properties"]) {
    // The property is fetched by the index written in the JSON, so a wrong index shows up as a
    // mismatch of names.
    const QMetaProperty p = button.property(property["index"].get<int>());
    EXPECT_EQ(property["name"], p.name());
    EXPECT_EQ(property["writable"], p.isWritable()) << p.name();
    EXPECT_EQ(property["designable"], p.isDesignable()) << p.name();
    if (p.hasNotifySignal()) EXPECT_EQ(property["notify"], p.notifySignal().methodSignature().toStdString());
    else EXPECT_TRUE(property["notify"].is_null()) << p.name();
  }
  // Position in the JSON list, kept apart from Qt's index i because clones take up an index in Qt
  // but have no entry in the JSON.
  std::size_t methods = 0;
  for (int i = 0; i < button.methodCount(); ++i) {
    const QMetaMethod m = button.method(i);
    // A clone repeats a method with fewer parameters. The JSON holds only the full form, so with a
    // clone at i = 4 the method at i = 5 is compared with entry 4.
    if (m.attributes() & QMetaMethod::Cloned) continue;
    const auto& method = cls["methods"][methods++];
    EXPECT_EQ(method["name"], m.name().toStdString());
    EXPECT_EQ(method["resultType"], m.typeName());
    // The full form has all its parameters, defaulted ones included, so the counts must be equal.
    ASSERT_EQ(method["parameters"].size(), static_cast<std::size_t>(m.parameterCount())) << m.name().toStdString();
    for (int k = 0; k < m.parameterCount(); ++k) EXPECT_EQ(method["parameters"][k]["type"], m.parameterTypes()[k].toStdString());
  }
  // After the loop `methods` is the number of full methods, so this fails if the JSON holds
  // entries beyond them.
  EXPECT_EQ(cls["methods"].size(), methods);
  // The parent is a nested object here because the command did not pass --no-ancestors.
  EXPECT_EQ(cls["parent"]["name"], "QWidget");
}

// Each line of the text output is the user, a tab and the kind of use, with the member added where
// there is one. A use as an enumerator has none, so that line ends after the kind.
TEST(QtLibraryTool, UsedByFindsEnumeratorsPropertiesAndMethods) {
  Outcome outcome = RunTool("--library qt --used-by QSizePolicy::Policy");
  EXPECT_EQ(outcome.Status, 0) << outcome.Err;
  EXPECT_NE(outcome.Out.find("QGraphicsAnchor\tproperty\tsizePolicy\n"), std::string::npos) << outcome.Out;
  EXPECT_NE(outcome.Out.find("QSizePolicy\tenumerator\n"), std::string::npos) << outcome.Out;
  // Asking for a class also finds the enum and flags types declared inside it, reported as a use
  // by scope.
  EXPECT_NE(RunTool("--library qt --used-by QSizePolicy").Out.find("QSizePolicy::ControlTypes\tscope\n"), std::string::npos);
  // Asks Qt itself whether this property's enum is Policy, so the line expected above rests on
  // Qt's answer and not only on the tool's.
  EXPECT_EQ(QGraphicsAnchor::staticMetaObject.property(QGraphicsAnchor::staticMetaObject.indexOfProperty("sizePolicy"))
                .enumerator()
                .name(),
            std::string("Policy"));

  outcome = RunTool("--library qt --used-by QSize --format json");
  ASSERT_EQ(outcome.Status, 0) << outcome.Err;
  const auto usedBy = nlohmann::json::parse(outcome.Out)["usedBy"];
  // Gathered over the whole array, since the test relies on no position for this entry. All three
  // fields must match in one entry.
  bool setIconSize = false;
  for (const auto& use : usedBy)
    setIconSize = setIconSize || (use["type"] == "QAbstractButton" && use["how"] == "method" && use["member"] == "setIconSize");
  EXPECT_TRUE(setIconSize);
}

// A use through a pointer, reference, const or inside any template is a use of T, matched as a
// whole name; a result type alone and a namespace's enumerators are uses too.
TEST(QtLibraryTool, UsedByReadsTheDeclaredTypeAsAQtDeveloperWritesIt) {
  const struct {
    const char* Name;
    const char* Line;
    bool Listed;
  } cases[] = {
      {"QWidget", "QApplication\tmethod\tfocusChanged\n", true},        // QWidget*
      {"QUrl", "QFileDialog\tmethod\turlsSelected\n", true},            // QList<QUrl>
      {"Qt::ItemFlags", "QAbstractItemModel\tmethod\tflags\n", true},   // the result type only
      {"Qt::Alignment", "Qt\tenumerator\n", true},                      // a namespace's enumerator
      {"Qt::AlignmentFlag", "QLabel\tproperty\talignment\n", true},     // flags by their enum's name
      {"QAbstractItemModel", "QItemSelectionModel\tproperty\tmodel\n", true},  // a property's QAbstractItemModel*
      {"QColorDialog::ColorDialogOption", "QColorDialog\tproperty\toptions\n", true},  // QFlags<T>
      {"QModelIndex", "QItemSelectionModel\tproperty\tselectedIndexes\n", true},  // QList<QModelIndex>
      {"QStringList", "QFileDialog\tmethod\tfilesSelected\n", true},
      {"QString", "QFileDialog\tmethod\tfilesSelected\n", false},       // QStringList is another name
      {"int", "QWidget\tmethod\tcustomContextMenuRequested\n", false},  // QPoint holds no int
      {"int", "QDBusConnectionInterface\tmethod\tservicePid\n", false},  // nor does QDBusReply<uint>
      {"uint", "QDBusConnectionInterface\tmethod\tservicePid\n", true},  // within any template
      {"Qt::AlignmentFlag", "QTextEdit\tmethod\tsetAlignment\n", true},  // setAlignment(Qt::Alignment)
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool(std::string("--library qt --used-by ") + c.Name);
    EXPECT_EQ(outcome.Status, 0) << c.Name << outcome.Err;
    EXPECT_EQ(outcome.Out.find(c.Line) != std::string::npos, c.Listed) << c.Name << ": " << c.Line;
  }
}

// A flags type known by its enum's name too has one answer for both names, whichever a
// declaration writes; where the enum is a type of its own, the two stay two types.
TEST(QtLibraryTool, UsedByGivesOneAnswerForBothNamesOfAFlagsType) {
  const struct {
    const char* Flags;
    const char* Enum;
  } cases[] = {
      {"Qt::Alignment", "Qt::AlignmentFlag"},  // setAlignment(Qt::Alignment), QFlags<Qt::AlignmentFlag>
      {"Qt::ItemFlags", "Qt::ItemFlag"},
      {"QItemSelectionModel::SelectionFlags", "QItemSelectionModel::SelectionFlag"},
  };
  for (const auto& c : cases) {
    const Outcome flags = RunTool(std::string("--library qt --used-by ") + c.Flags);
    const Outcome byEnum = RunTool(std::string("--library qt --used-by ") + c.Enum);
    EXPECT_EQ(flags.Status, 0) << c.Flags << flags.Err;
    EXPECT_NE(flags.Out, "") << c.Flags;
    EXPECT_EQ(byEnum.Out, flags.Out) << c.Flags << " and " << c.Enum;
  }
  // Qt::Orientation is an enum of its own: setOrientation(Qt::Orientation) uses no flags.
  EXPECT_EQ(RunTool("--library qt --used-by Qt::Orientations").Out.find("QAbstractSlider\tmethod\tsetOrientation\n"),
            std::string::npos);
}

TEST(QtLibraryTool, UsedByWithoutANameIsAUsageErrorAndAnUnknownNameStillGivesOneJsonDocument) {
  // Passes the arguments as a list, so that the empty name reaches the tool as an argument of its
  // own.
  Outcome outcome = RunChild(KALEIDEX_DESCRIBE, {"--library", "qt", "--used-by", ""});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Out, "");
  // rfind with position 0 can match only at the start, so this tests a prefix and lets more text
  // follow the message.
  EXPECT_EQ(outcome.Err.rfind("kaleidex-describe: --used-by needs a type name\n", 0), 0u) << outcome.Err;

  outcome = RunTool("--library qt --used-by QNoSuchType --format json");
  EXPECT_EQ(outcome.Status, 1);
  // The error goes to stderr, and stdout still holds a complete document with an empty usedBy
  // array, so a script can parse it whatever the status. This Json type sorts its keys, so their
  // order plays no part here.
  EXPECT_EQ(nlohmann::json::parse(outcome.Out),
            nlohmann::json({{"$schema", std::string(kDocumentSchema)}, {"name", "QNoSuchType"}, {"usedBy", nlohmann::json::array()}}));
  EXPECT_EQ(outcome.Err, "kaleidex-describe: no type named 'QNoSuchType'\n");
}

}  // namespace
