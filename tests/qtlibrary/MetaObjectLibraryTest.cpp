// SPDX-License-Identifier: MIT
// The one builder of every Qt-made library, fed a list of its own rather than Qt's modules: what
// a user's library or plugin hands it.
#include "BuiltInMetaTypes.h"
#include "DescriptionTesting.h"
#include "Gauges.h"
#include "LiveMetaObjects.h"
#include "MetaObjectLibrary.h"
#include "TextRules.h"

#include <QMetaEnum>
#include <QPushButton>
#include <QSizePolicy>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string UnitLine(const TypeInfoRecord* record) { return Describe(RecordName(record), record, false).at(2); }

const CatalogEntry* Entry(const MetaObjectLibrary& library, std::string_view name) {
  for (const CatalogEntry& entry : library.Catalog)
    if (entry.Name == name) return &entry;
  return nullptr;
}

// Whether the meta-object itself declares an enumerator of that name (indexOfEnumerator also
// finds a flags type by its enum's name).
bool DeclaresEnumeratorNamed(const QMetaObject& m, std::string_view name) {
  for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i)
    if (m.enumerator(i).name() == name) return true;
  return false;
}

TEST(MetaObjectLibrary, ListsWhatItIsGivenWithWhatTheyDeclareAndTheValueTypesTheyUseAToZ) {
  const MetaObjectLibrary library =
      BuildMetaObjectLibrary(ReadLiveMetaObjects({{"shapes", MetaObjectKind::Object, &QPushButton::staticMetaObject},
                                                  {"shapes", MetaObjectKind::Gadget, &QSizePolicy::staticMetaObject},
                                                  {"again", MetaObjectKind::Object, &QPushButton::staticMetaObject}}));
  // QPushButton's own properties are bool; QSizePolicy's methods take and give its enums.
  std::vector<std::string> expected = {"bool", "QPushButton", "QSizePolicy"};
  const QMetaObject& policy = QSizePolicy::staticMetaObject;
  for (int i = 0; i < policy.enumeratorCount(); ++i) {
    expected.push_back(std::string("QSizePolicy::") + policy.enumerator(i).name());
    // A flags type also under its enum's name, where no enumerator has that name.
    if (policy.enumerator(i).isFlag() && !DeclaresEnumeratorNamed(policy, policy.enumerator(i).enumName()))
      expected.push_back(std::string("QSizePolicy::") + policy.enumerator(i).enumName());
  }
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  std::vector<std::string> listed;
  for (const CatalogEntry& entry : library.Catalog) listed.emplace_back(entry.Name);
  EXPECT_EQ(listed, expected);
  // The first listing of a name holds.
  EXPECT_EQ(UnitLine(Entry(library, "QPushButton")->Record), Dotted("UnitName:·······shapes"));
  const CatalogEntry* flags = Entry(library, "QSizePolicy::ControlType");
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(RecordName(flags->Record), "QSizePolicy::ControlTypes");
}

// One of Qt's public classes is its module's, as in the Qt library; any other class is the
// file's that holds it (the fixture library's Gauge, parent of DialGauge).
TEST(MetaObjectLibrary, AncestorsNobodyListedGetRecordsUnderTheirQtModuleOrTheFileThatHoldsThem) {
  const MetaObjectLibrary library =
      BuildMetaObjectLibrary(ReadLiveMetaObjects({{"shapes", MetaObjectKind::Object, &QPushButton::staticMetaObject},
                                                  {"dials", MetaObjectKind::Object, &DialGauge::staticMetaObject}}));
  EXPECT_NE(Entry(library, "QPushButton"), nullptr);
  EXPECT_NE(Entry(library, "DialGauge"), nullptr);
  const struct {
    const char* Ancestor;
    const char* Unit;
  } cases[] = {
      {"QAbstractButton", "QtWidgets"}, {"QWidget", "QtWidgets"}, {"QObject", "QtCore"},
      {"Gauge", "libkaleidex_gauges.so"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Entry(library, c.Ancestor), nullptr) << c.Ancestor << " is listed";
    const TypeInfoRecord* record = library.Types.Find(c.Ancestor);
    ASSERT_NE(record, nullptr) << c.Ancestor;
    EXPECT_EQ(RecordKind(record), tkClass);
    EXPECT_EQ(UnitLine(record), Dotted("UnitName:·······") + c.Unit);
  }
  // The chain is whole: the description walks up to QObject.
  const auto lines = Describe("QPushButton", Entry(library, "QPushButton")->Record, true);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Parent:") != std::string::npos && line.ends_with(" QObject");
  }));
}

TEST(MetaObjectLibrary, AnEmptyListIsAnEmptyLibrary) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary({});
  EXPECT_TRUE(library.Catalog.empty());
  EXPECT_TRUE(library.Types.Records().empty());
}

// The one table of basic types, which the builder knows by id alone, names them as Qt does.
TEST(BasicMetaTypes, EachIsFoundByItsIdAndNamedAsQtNamesIt) {
  int found = 0;
  for (int id = QMetaType::UnknownType; id <= QMetaType::User; ++id) {
    const BuiltInMetaType* basic = FindBasicMetaType(id);
    if (basic == nullptr) continue;
    ++found;
    EXPECT_EQ(basic->Id, id);
    EXPECT_EQ(basic->Name, std::string_view(QMetaType(id).name())) << id;
  }
  EXPECT_EQ(found, 20);  // bool, the integers and characters, double and float, QString, QByteArray, QVariant
}

}  // namespace
