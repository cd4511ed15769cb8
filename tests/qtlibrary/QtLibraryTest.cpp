// The Qt library's descriptions checked against what QMetaObject itself reports: every
// property, enumerator key and value, and method. No QApplication is made: describing the Qt
// library needs no display.
#include "DescriptionTesting.h"
#include "PlatformEnumerations.h"
#include "QtLibrary.h"
#include "TextRules.h"

#include <QAbstractButton>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPushButton>
#include <QSizePolicy>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

const CatalogEntry& Entry(std::string_view name) {
  for (const CatalogEntry& entry : QtLibraryCatalog())
    if (entry.Name == name) return entry;
  throw std::logic_error("the Qt library lists no " + std::string(name));
}

std::vector<std::string> DescribeQt(std::string_view name, bool ancestors = false) {
  return Describe(name, Entry(name).Record, ancestors);
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t CountStarting(const std::vector<std::string>& lines, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

std::string EnumeratorName(const QMetaEnum& e) { return std::string(e.scope()) + "::" + e.name(); }

// A property line as Qt's answers about the property say it must read.
std::string ExpectedPropertyLine(const QMetaProperty& p) {
  std::string line = PadRight(std::string("Property ") + p.name() + ": ", 24);
  line += p.isEnumType() ? EnumeratorName(p.enumerator()) : std::string(p.typeName());
  line += ' ';
  line += p.isReadable() && p.isWritable() ? "writable" : p.isReadable() ? "read-only" : "write-only";
  if (p.isConstant()) line += ", constant";
  if (p.hasNotifySignal()) line += ", notify " + p.notifySignal().methodSignature().toStdString();
  line += p.isDesignable() ? ", designable" : ", not designable";
  return line;
}

std::string ExpectedMethodLine(const QMetaMethod& m) {
  const char* kind = m.methodType() == QMetaMethod::Signal        ? "Signal"
                     : m.methodType() == QMetaMethod::Slot        ? "Slot"
                     : m.methodType() == QMetaMethod::Constructor ? "Constructor"
                                                                  : "Method";
  std::string line = FormatLabel(0, kind);
  if (m.access() == QMetaMethod::Private) line += "private ";
  if (m.access() == QMetaMethod::Protected) line += "protected ";
  if (m.methodType() != QMetaMethod::Constructor) line += std::string(m.typeName()) + " ";
  line += m.name().toStdString() + "(";
  const QList<QByteArray> types = m.parameterTypes(), names = m.parameterNames();
  for (qsizetype k = 0; k < types.size(); ++k) {
    if (k > 0) line += ", ";
    line += types[k].toStdString() + " ";
    line += names[k].isEmpty() ? "arg" + std::to_string(k + 1) : names[k].toStdString();
  }
  return line + ")";
}

std::string ExpectedValueLine(const QMetaEnum& e, int k) {
  std::string label = "Value ";
  if (e.isFlag()) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(e.value(k)), 16).ptr;
    label += "0x" + std::string(digits, end);
  } else {
    label += std::to_string(e.value(k));
  }
  return FormatLabel(0, label) + e.key(k);
}

void ExpectKeysOf(const QMetaEnum& e);

// Every member the meta-object reports, its ancestors' included, in the class's description.
void ExpectMembersOf(const QMetaObject& m) {
  SCOPED_TRACE(m.className());
  const auto lines = DescribeQt(m.className());
  EXPECT_EQ(CountStarting(lines, "Property "), static_cast<std::size_t>(m.propertyCount()));
  for (int i = 0; i < m.propertyCount(); ++i)
    EXPECT_GE(Count(lines, ExpectedPropertyLine(m.property(i))), 1u) << ExpectedPropertyLine(m.property(i));

  int methods = 0;
  const auto expectMethod = [&](const QMetaMethod& method) {
    if (method.attributes() & QMetaMethod::Cloned) return;  // shown once, under the full signature
    ++methods;
    EXPECT_EQ(Count(lines, ExpectedMethodLine(method)), 1u) << ExpectedMethodLine(method);
  };
  for (int i = 0; i < m.methodCount(); ++i) expectMethod(m.method(i));
  for (int i = 0; i < m.constructorCount(); ++i) expectMethod(m.constructor(i));
  if (methods > 0) {
    EXPECT_EQ(Count(lines, FormatLabel(0, "Methods") + std::to_string(methods)), 1u);
  }

  for (int i = 0; i < m.enumeratorCount(); ++i) {
    const QMetaEnum e = m.enumerator(i);
    EXPECT_EQ(Count(lines, FormatLabel(0, e.isFlag() ? "Flags" : "Enum") + EnumeratorName(e)), 1u) << e.name();
    ExpectKeysOf(e);
  }
}

// The enumerator's description lists every key with its value, in Qt's order.
void ExpectKeysOf(const QMetaEnum& e) {
  SCOPED_TRACE(EnumeratorName(e));
  const auto lines = DescribeQt(EnumeratorName(e));
  ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(e.keyCount()));
  EXPECT_EQ(lines[1], FormatLabel(0, "Kind") + (e.isFlag() ? "tkFlags" : "tkEnumerator"));
  EXPECT_EQ(lines[2], FormatLabel(0, "Scope") + e.scope());
  EXPECT_NE(lines[3].find(e.isScoped() ? "enum class " : "enum "), std::string::npos) << lines[3];
  for (int k = 0; k < e.keyCount(); ++k) EXPECT_EQ(lines[4 + k], ExpectedValueLine(e, k));
}

TEST(QtLibraryAgainstQMetaObject, EveryPropertyMethodAndEnumeratorQtReportsIsDescribed) {
  for (const QMetaObject* m : {&QPushButton::staticMetaObject, &QAbstractButton::staticMetaObject,
                               &QSizePolicy::staticMetaObject, &QObject::staticMetaObject})
    ExpectMembersOf(*m);
}

TEST(QtLibraryAgainstQMetaObject, TheQtNamespaceIsANamespaceWithAllItsEnumerators) {
  const QMetaObject& qt = Qt::staticMetaObject;
  const auto lines = DescribeQt("Qt", true);
  EXPECT_EQ(lines[1], Dotted("Kind:···········tkNamespace"));
  EXPECT_EQ(lines[2], Dotted("UnitName:·······QtCore"));
  EXPECT_EQ(lines[3], FormatLabel(0, "Enumerators") + std::to_string(qt.enumeratorCount()));
  EXPECT_EQ(CountStarting(lines, "Parent"), 0u);
  ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(qt.enumeratorCount()));
  for (int i = 0; i < qt.enumeratorCount(); ++i) ExpectKeysOf(qt.enumerator(i));
}

TEST(QtLibraryAgainstQMetaObject, StatedFacts) {
  EXPECT_EQ(DescribeQt("QSizePolicy::Policy"),
            Dotted({"QSizePolicy::Policy:·", "Kind:···········tkEnumerator", "Scope:··········QSizePolicy",
                    "Declaration:····enum·Policy", "Value·0:········Fixed", "Value·1:········Minimum",
                    "Value·4:········Maximum", "Value·5:········Preferred", "Value·3:········MinimumExpanding",
                    "Value·7:········Expanding", "Value·13:·······Ignored"}));
  EXPECT_EQ(Count(DescribeQt("Qt::Alignment"), Dotted("Value·0x4:······AlignHCenter")), 1u);
  EXPECT_EQ(Count(DescribeQt("Qt::Alignment"), Dotted("Value·0x84:·····AlignCenter")), 1u);
  const auto button = DescribeQt("QPushButton");
  EXPECT_EQ(Count(button, Dotted("Signal:·········void·clicked(bool·checked)")), 1u);
  // bool shows no value list, as Boolean does in the class library.
  EXPECT_EQ(Count(button, Dotted("Property·checkable:·····bool·writable,·designable")), 1u);
  EXPECT_EQ(Count(button, Dotted("Property·checked:·······bool·writable,·notify·toggled(bool),·designable")), 1u);
  EXPECT_EQ(Count(DescribeQt("QSizePolicy"), Dotted("Enum:···········QSizePolicy::Policy")), 1u);
  // Methods come after the properties.
  const auto methods = std::find(button.begin(), button.end(), Dotted("Methods:········42"));
  const auto lastProperty = std::find_if(button.rbegin(), button.rend(), [](const std::string& l) {
    return l.starts_with("Property ");
  });
  ASSERT_NE(methods, button.end());
  EXPECT_EQ(lastProperty.base(), methods);
}

TEST(QtLibraryAgainstQMetaObject, ScopedEnumsAreMarked) {
  int scoped = 0;
  for (const ListedMetaObject& entry : QtLibraryMetaObjects())
    for (int i = entry.MetaObject->enumeratorOffset(); i < entry.MetaObject->enumeratorCount(); ++i) {
      const QMetaEnum e = entry.MetaObject->enumerator(i);
      if (!e.isScoped()) continue;
      ++scoped;
      EXPECT_EQ(DescribeQt(EnumeratorName(e))[3].find(Dotted("Declaration:····")), 0u);
      EXPECT_NE(DescribeQt(EnumeratorName(e))[3].find(std::string("enum class ") + e.enumName()), std::string::npos);
    }
  EXPECT_GT(scoped, 0);
}

TEST(QtLibraryTypeList, OneEntryPerMetaObjectAndEnumeratorInTypeListOrder) {
  std::size_t expected = 0;
  for (const ListedMetaObject& entry : QtLibraryMetaObjects())
    expected += 1 + static_cast<std::size_t>(entry.MetaObject->enumeratorCount() - entry.MetaObject->enumeratorOffset());
  const auto& catalog = QtLibraryCatalog();
  EXPECT_EQ(catalog.size(), expected);
  EXPECT_GT(QtLibraryMetaObjects().size(), 200u);  // every installed module together
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    EXPECT_EQ(RecordName(catalog[i].Record), catalog[i].Name);
    if (i > 0) {
      EXPECT_LT(CompareTextAscii(catalog[i - 1].Name, catalog[i].Name), 0) << catalog[i].Name;
    }
  }
  for (std::string_view name : {"QPushButton", "QSizePolicy", "Qt", "QSizePolicy::Policy", "Qt::Alignment"})
    EXPECT_NO_THROW(Entry(name)) << name;
}

TEST(QtLibraryTypeList, ClassesCarryTheirModuleAndNoPrivateClassIsListed) {
  EXPECT_EQ(DescribeQt("QObject")[2], Dotted("UnitName:·······QtCore"));
  EXPECT_EQ(DescribeQt("QWindow")[2], Dotted("UnitName:·······QtGui"));
  EXPECT_EQ(DescribeQt("QPushButton")[2], Dotted("UnitName:·······QtWidgets"));
  for (const CatalogEntry& entry : QtLibraryCatalog()) {
    EXPECT_FALSE(entry.Name.ends_with("Private")) << entry.Name;
    EXPECT_FALSE(entry.Name.starts_with("QtPrivate")) << entry.Name;
  }
}

TEST(QtLibraryRecords, EveryRecordHasAKnownKind) {
  for (const TypeInfoRecord* record : QtLibraryTypes().Records()) {
    EXPECT_NE(RecordKind(record), tkUnknown) << RecordName(record);
    EXPECT_FALSE(TypeKindName(RecordKind(record)).empty()) << RecordName(record);
  }
}

TEST(QtLibraryRecords, TypesWithoutAMetaObjectAreValueTypesAndIntegersShowTheirTrueRange) {
  const TypeInfoBlock& block = QtLibraryTypes();
  const TypeInfoRecord* size = block.Find("QSize");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(RecordKind(size), tkValueType);
  EXPECT_EQ(ReadMetaTypeId(size), QMetaType::QSize);
  EXPECT_EQ(RecordKind(block.Find("QRect")), tkValueType);
  EXPECT_EQ(RecordKind(block.Find("QPointF")), tkValueType);
  // A gadget used as a property type is described by its class record.
  EXPECT_EQ(RecordKind(block.Find("QFont")), tkClass);
  const struct {
    std::string_view Name;
    std::string_view Range;
  } ranges[] = {{"int", "-2147483648 to 2147483647"},
                {"uint", "0 to 4294967295"},
                {"qlonglong", "-9223372036854775808 to 9223372036854775807"},
                {"ulong", "0 to 18446744073709551615"}};
  for (const auto& r : ranges) {
    const TypeInfoRecord* record = block.Find(r.Name);
    ASSERT_NE(record, nullptr) << r.Name;
    EXPECT_EQ(Describe(r.Name, record).back(), FormatLabel(0, "Range") + std::string(r.Range));
  }
}

// The listing order by runs, on every class of the Qt library, some above the size where the
// listing uses it.
TEST(QtLibraryRecords, ListingOrderByRunsAgreesWithTheInsertionProcedure) {
  for (const TypeInfoRecord* record : QtLibraryTypes().Records())
    if (RecordKind(record) == tkClass) ExpectOrdersAgree(record);
}

}  // namespace
