// SPDX-License-Identifier: MIT
// The one builder of every Qt-made library, fed a list of its own rather than Qt's modules: what
// a user's library or plugin hands it.
#include "DescriptionTesting.h"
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

TEST(MetaObjectLibrary, ListsWhatItIsGivenWithTheEnumeratorsTheyDeclareAToZ) {
  const MetaObjectLibrary library =
      BuildMetaObjectLibrary({{"shapes", MetaObjectKind::Object, &QPushButton::staticMetaObject},
                              {"shapes", MetaObjectKind::Gadget, &QSizePolicy::staticMetaObject},
                              {"again", MetaObjectKind::Object, &QPushButton::staticMetaObject}});
  std::vector<std::string> expected = {"QPushButton", "QSizePolicy"};
  const QMetaObject& policy = QSizePolicy::staticMetaObject;
  for (int i = 0; i < policy.enumeratorCount(); ++i)
    expected.push_back(std::string("QSizePolicy::") + policy.enumerator(i).name());
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  std::vector<std::string> listed;
  for (const CatalogEntry& entry : library.Catalog) {
    listed.emplace_back(entry.Name);
    EXPECT_EQ(RecordName(entry.Record), entry.Name);
  }
  EXPECT_EQ(listed, expected);
  // The first listing of a name holds.
  EXPECT_EQ(UnitLine(library.Catalog[0].Record), Dotted("UnitName:·······shapes"));
}

TEST(MetaObjectLibrary, AncestorsNobodyListedGetRecordsUnderTheFileThatHoldsThem) {
  const MetaObjectLibrary library =
      BuildMetaObjectLibrary({{"shapes", MetaObjectKind::Object, &QPushButton::staticMetaObject}});
  ASSERT_EQ(library.Catalog.size(), 1u);
  for (const char* ancestor : {"QAbstractButton", "QWidget", "QObject"}) {
    const TypeInfoRecord* record = library.Types.Find(ancestor);
    ASSERT_NE(record, nullptr) << ancestor;
    EXPECT_EQ(RecordKind(record), tkClass);
  }
  EXPECT_EQ(UnitLine(library.Types.Find("QWidget")), Dotted("UnitName:·······libQt6Widgets.so.6"));
  EXPECT_EQ(UnitLine(library.Types.Find("QObject")), Dotted("UnitName:·······libQt6Core.so.6"));
  // The chain is whole: the description walks up to QObject.
  const auto lines = Describe("QPushButton", library.Catalog[0].Record, true);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Parent:") != std::string::npos && line.ends_with(" QObject");
  }));
}

TEST(MetaObjectLibrary, AnEmptyListIsAnEmptyLibrary) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary({});
  EXPECT_TRUE(library.Catalog.empty());
  EXPECT_TRUE(library.Types.Records().empty());
}

}  // namespace
