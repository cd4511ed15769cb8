// SPDX-License-Identifier: MIT
// The Qt library's descriptions checked against what QMetaObject itself reports: every
// property, enumerator key and value, and method. No QApplication is made: describing the Qt
// library needs no display.
#include "DescriptionTesting.h"
#include "LiveQtModules.h"
#include "PlatformEnumerations.h"
#include "QtLibrary.h"
#include "TextRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGraphicsScene>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPushButton>
#include <QSizePolicy>
#include <QStyle>
#include <QTypeRevision>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A line's label as a description lays it out, written here apart from the describer: the
// label, a colon and blanks up to 16 characters, one blank at least.
std::string Label(std::string_view label) {
  std::string text = std::string(label) + ":";
  text.append(text.size() < 16 ? 16 - text.size() : 1, ' ');
  return text;
}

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

// A line with its indentation taken off.
std::string Unindented(const std::string& line) { return line.substr(std::min(line.find_first_not_of(' '), line.size())); }

std::size_t CountUnindented(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return Unindented(l) == line; }));
}

std::size_t CountUnindentedStarting(const std::vector<std::string>& lines, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return Unindented(l).starts_with(prefix); }));
}

// A revision as Qt reads its encoded number: major.minor.
std::string RevisionOf(int encoded) {
  const QTypeRevision revision = QTypeRevision::fromEncodedVersion(encoded);
  return std::to_string(revision.majorVersion()) + "." + std::to_string(revision.minorVersion());
}

// A property line as Qt's answers about the property say it must read.
std::string ExpectedPropertyLine(const QMetaProperty& p) {
  std::string line = PadRight(std::string("Property ") + p.name() + ": ", 24);
  line += p.isEnumType() ? EnumeratorName(p.enumerator()) : std::string(p.typeName());
  line += ' ';
  line += p.isReadable() && p.isWritable() ? "writable" : p.isReadable() ? "read-only" : "write-only";
  if (p.isConstant()) line += ", constant";
  // What is unusual about a property is said, in this order; what is usual is not.
  const std::pair<bool, const char*> unusual[] = {
      {p.isFinal(), ", final"}, {p.isRequired(), ", required"}, {p.isResettable(), ", resettable"},
      {p.isBindable(), ", bindable"}, {p.isUser(), ", user"}, {!p.isStored(), ", not stored"},
      {!p.isScriptable(), ", not scriptable"}};
  for (const auto& [said, word] : unusual)
    if (said) line += word;
  if (p.revision() != 0) line += ", revision " + RevisionOf(p.revision());
  if (p.hasNotifySignal()) line += ", notify " + p.notifySignal().methodSignature().toStdString();
  line += p.isDesignable() ? ", designable" : ", not designable";
  return line;
}

std::string ExpectedMethodLine(const QMetaMethod& m, int defaults) {
  const char* kind = m.methodType() == QMetaMethod::Signal        ? "Signal"
                     : m.methodType() == QMetaMethod::Slot        ? "Slot"
                     : m.methodType() == QMetaMethod::Constructor ? "Constructor"
                                                                  : "Method";
  std::string line = Label(kind);
  if (m.access() == QMetaMethod::Private) line += "private ";
  if (m.access() == QMetaMethod::Protected) line += "protected ";
  if (m.methodType() != QMetaMethod::Constructor) line += std::string(m.typeName()) + " ";
  line += m.name().toStdString() + "(";
  const QList<QByteArray> types = m.parameterTypes(), names = m.parameterNames();
  for (qsizetype k = 0; k < types.size(); ++k) {
    if (k > 0) line += ", ";
    line += types[k].toStdString() + " ";
    line += names[k].isEmpty() ? "arg" + std::to_string(k + 1) : names[k].toStdString();
    if (k >= types.size() - defaults) line += " = ...";
  }
  line += ")";
  if (m.isConst()) line += " const";
  if (m.revision() != 0) line += " revision " + RevisionOf(m.revision());
  return line;
}

std::string ExpectedValueLine(const QMetaEnum& e, int k) {
  std::string label = "Value ";
  // Bits, and an unsigned enum's numbers from the high bit up, in hexadecimal.
  const bool isUnsigned = ReadEnumeratorData(Entry(EnumeratorName(e)).Record).Unsigned;
  if (e.isFlag() || (isUnsigned && e.value(k) < 0)) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(e.value(k)), 16).ptr;
    label += "0x" + std::string(digits, end);
  } else {
    label += std::to_string(e.value(k));
  }
  return Label(label) + e.key(k);
}

void ExpectKeysOf(const QMetaEnum& e);

// Every member the meta-object reports, its ancestors' included, in the class's description
// with its ancestors: each once, a property declared again only as Qt resolves its name.
void ExpectMembersOf(const QMetaObject& m) {
  SCOPED_TRACE(m.className());
  const auto lines = DescribeQt(m.className(), true);
  std::size_t resolved = 0;
  for (int i = 0; i < m.propertyCount(); ++i) {
    const QMetaProperty p = m.property(i);
    if (m.indexOfProperty(p.name()) != i) continue;
    ++resolved;
    EXPECT_EQ(CountUnindented(lines, ExpectedPropertyLine(p)), 1u) << ExpectedPropertyLine(p);
  }
  EXPECT_EQ(CountUnindentedStarting(lines, "Property "), resolved);

  std::size_t methods = 0;
  const auto expectMethods = [&](int count, auto methodAt) {
    for (int i = 0; i < count; ++i) {
      // moc's copies for defaulted parameters follow the method: one line stands for them all.
      int defaults = 0;
      while (i + 1 + defaults < count && (methodAt(i + 1 + defaults).attributes() & QMetaMethod::Cloned)) ++defaults;
      ++methods;
      EXPECT_EQ(CountUnindented(lines, ExpectedMethodLine(methodAt(i), defaults)), 1u)
          << ExpectedMethodLine(methodAt(i), defaults);
      i += defaults;
    }
  };
  expectMethods(m.methodCount(), [&](int i) { return m.method(i); });
  // Each class of the chain lists its own constructors.
  for (const QMetaObject* c = &m; c != nullptr; c = c->superClass())
    expectMethods(c->constructorCount(), [&](int i) { return c->constructor(i); });
  std::size_t methodLines = 0;
  for (const char* kind : {"Signal", "Slot", "Method", "Constructor"})
    methodLines += CountUnindentedStarting(lines, Label(kind));
  EXPECT_EQ(methodLines, methods);

  for (int i = 0; i < m.enumeratorCount(); ++i) {
    const QMetaEnum e = m.enumerator(i);
    EXPECT_EQ(CountUnindented(lines, Label(e.isFlag() ? "Flags" : "Enum") + EnumeratorName(e)), 1u)
        << e.name();
    ExpectKeysOf(e);
  }
}

// The enumerator's description lists every key with its value, in Qt's order.
void ExpectKeysOf(const QMetaEnum& e) {
  SCOPED_TRACE(EnumeratorName(e));
  const auto lines = DescribeQt(EnumeratorName(e));
  ASSERT_EQ(lines.size(), 4u + static_cast<std::size_t>(e.keyCount()));
  EXPECT_EQ(lines[1], Label("Kind") + (e.isFlag() ? "tkFlags" : "tkEnumerator"));
  EXPECT_EQ(lines[2], Label("Scope") + e.scope());
  EXPECT_NE(lines[3].find(e.isScoped() ? "enum class " : "enum "), std::string::npos) << lines[3];
  for (int k = 0; k < e.keyCount(); ++k) EXPECT_EQ(lines[4 + k], ExpectedValueLine(e, k));
}

TEST(QtLibraryAgainstQMetaObject, EveryPropertyMethodAndEnumeratorQtReportsIsDescribed) {
  for (const QMetaObject* m : {&QPushButton::staticMetaObject, &QAbstractButton::staticMetaObject,
                               &QSizePolicy::staticMetaObject, &QObject::staticMetaObject, &QDialog::staticMetaObject,
                               &QAction::staticMetaObject})
    ExpectMembersOf(*m);
}

TEST(QtLibraryAgainstQMetaObject, TheQtNamespaceIsANamespaceWithAllItsEnumerators) {
  const QMetaObject& qt = Qt::staticMetaObject;
  const auto lines = DescribeQt("Qt", true);
  EXPECT_EQ(lines[1], Dotted("Kind:···········tkNamespace"));
  EXPECT_EQ(lines[2], Dotted("UnitName:·······QtCore"));
  EXPECT_EQ(lines[3], Label("Enumerators") + std::to_string(qt.enumeratorCount()));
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
  // Members are listed under the class that declares them.
  const auto button = DescribeQt("QAbstractButton");
  EXPECT_EQ(Count(button, Dotted("Signal:·········void·clicked(bool·checked·=·...)")), 1u);
  // bool shows no value list, as Boolean does in the class library.
  EXPECT_EQ(Count(button, Dotted("Property·checkable:·····bool·writable,·designable")), 1u);
  EXPECT_EQ(Count(button, Dotted("Property·checked:·······bool·writable,·user,·notify·toggled(bool),·designable")), 1u);
  EXPECT_EQ(Count(DescribeQt("QSizePolicy"), Dotted("Enum:···········QSizePolicy::Policy")), 1u);
  EXPECT_EQ(CountStarting(DescribeQt("QPushButton"), "Property checked:"), 0u);
  // QDialog declares modal again, writable: Qt resolves the name to it, and it is shown once.
  const auto dialog = DescribeQt("QDialog", true);
  EXPECT_EQ(CountUnindentedStarting(dialog, "Property modal:"), 1u);
  EXPECT_EQ(Count(dialog, Dotted("Property·modal:·········bool·writable,·designable")), 1u);
  // Methods come after the properties.
  const auto methods = std::find(button.begin(), button.end(), Dotted("Methods:········9"));
  const auto lastProperty = std::find_if(button.rbegin(), button.rend(), [](const std::string& l) {
    return l.starts_with("Property ");
  });
  ASSERT_NE(methods, button.end());
  EXPECT_EQ(lastProperty.base(), methods);
}

TEST(QtLibraryAgainstQMetaObject, ScopedEnumsAreMarked) {
  int scoped = 0;
  for (const QMetaObject* m : LiveQtLibraryMetaObjects())
    for (int i = m->enumeratorOffset(); i < m->enumeratorCount(); ++i) {
      const QMetaEnum e = m->enumerator(i);
      if (!e.isScoped()) continue;
      ++scoped;
      EXPECT_EQ(DescribeQt(EnumeratorName(e))[3].find(Dotted("Declaration:····")), 0u);
      EXPECT_NE(DescribeQt(EnumeratorName(e))[3].find(std::string("enum class ") + e.enumName()), std::string::npos);
    }
  EXPECT_GT(scoped, 0);
}

// A meta-object keeps only each value's bits; whether the enum is unsigned is the compiler's
// word on its declaration. An unsigned enum's values from 0x80000000 up are written in
// hexadecimal, a signed enum's negative values as they are.
TEST(QtLibraryAgainstQMetaObject, UnsignedEnumsShowUnsignedValues) {
  const struct {
    const char* Enum;
    bool Unsigned;
    const char* Value;
    const char* Key;
  } cases[] = {
      {"Qt::KeyboardModifier", true, "0xfe000000", "KeyboardModifierMask"},
      {"QStyle::SubControl", true, "0xffffffff", "SC_All"},
      {"QStyle::PixelMetric", true, "0xf0000000", "PM_CustomBase"},
      {"QGraphicsScene::ItemIndexMethod", false, "-1", "NoIndex"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadEnumeratorData(Entry(c.Enum).Record).Unsigned, c.Unsigned) << c.Enum;
    EXPECT_EQ(Count(DescribeQt(c.Enum), Label(std::string("Value ") + c.Value) + c.Key), 1u) << c.Enum;
  }
  EXPECT_TRUE(std::is_unsigned_v<std::underlying_type_t<Qt::KeyboardModifier>>);
  EXPECT_TRUE(std::is_unsigned_v<std::underlying_type_t<QStyle::SubControl>>);
  EXPECT_TRUE(std::is_unsigned_v<std::underlying_type_t<QStyle::PixelMetric>>);
  EXPECT_TRUE(std::is_signed_v<std::underlying_type_t<QGraphicsScene::ItemIndexMethod>>);
}

// Whether the meta-object itself declares an enumerator of that name (indexOfEnumerator also
// finds a flags type by its enum's name).
bool DeclaresEnumeratorNamed(const QMetaObject& m, std::string_view name) {
  for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i)
    if (m.enumerator(i).name() == name) return true;
  return false;
}

bool IsMetaObjectKind(std::uint8_t kind) {
  return kind == tkClass || kind == tkNamespace || kind == tkEnumerator || kind == tkFlags;
}

TEST(QtLibraryTypeList, OneEntryPerMetaObjectEnumeratorAndUsedValueTypeInTypeListOrder) {
  std::size_t expected = 0;
  const std::vector<const QMetaObject*> live = LiveQtLibraryMetaObjects();
  ASSERT_EQ(live.size(), QtLibraryMetaObjects().MetaObjects.size());
  for (const QMetaObject* listed : live) {
    const QMetaObject& m = *listed;
    ++expected;
    for (int i = m.enumeratorOffset(); i < m.enumeratorCount(); ++i) {
      ++expected;
      // A flags type also under its enum's name, unless the enum has an entry of its own.
      const QMetaEnum e = m.enumerator(i);
      if (e.isFlag() && !DeclaresEnumeratorNamed(m, e.enumName())) ++expected;
    }
  }
  const auto& catalog = QtLibraryCatalog();
  std::size_t valueTypes = 0;
  for (std::size_t i = 0; i < catalog.size(); ++i) {
    const TypeInfoRecord* record = catalog[i].Record;
    if (!IsMetaObjectKind(RecordKind(record))) {
      // A built-in value type, by the name Qt gives it.
      ++valueTypes;
      const QMetaType type = QMetaType::fromName(std::string(catalog[i].Name).c_str());
      EXPECT_TRUE(type.isValid() && type.id() < QMetaType::User) << catalog[i].Name;
      EXPECT_FALSE(type.flags() & QMetaType::IsPointer) << catalog[i].Name;
    }
    if (RecordName(record) != catalog[i].Name) {
      EXPECT_EQ(RecordKind(record), tkFlags) << catalog[i].Name;
      const EnumeratorData data = ReadEnumeratorData(record);
      EXPECT_EQ(std::string(RecordName(data.ScopeRecord)) + "::" + std::string(data.EnumName), catalog[i].Name);
    }
    if (i > 0) {
      EXPECT_LT(CompareTextAscii(catalog[i - 1].Name, catalog[i].Name), 0) << catalog[i].Name;
    }
  }
  EXPECT_EQ(catalog.size(), expected + valueTypes);
  EXPECT_GT(QtLibraryMetaObjects().MetaObjects.size(), 200u);  // every installed module together
  for (std::string_view name : {"QPushButton", "QSizePolicy", "Qt", "QSizePolicy::Policy", "Qt::Alignment",
                                "Qt::AlignmentFlag", "QSize", "QRect", "QColor", "qlonglong", "uint", "int", "QString"})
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

// The records built when a name is asked describe every name as the records built at once:
// the first name asked (a class whose chain and members reach into three modules) from what
// it reaches alone, the others from the rest.
TEST(QtLibraryRecords, BuiltWhenAskedTheyDescribeEveryNameAsTheWholeLibrary) {
  MetaObjectRecords& asked = QtLibraryRecords();
  const std::vector<CatalogEntry>& whole = QtLibraryCatalog();
  ASSERT_EQ(asked.TypeCount(), whole.size());
  std::size_t first = whole.size();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(asked.TypeName(i), whole[i].Name);
    if (whole[i].Name == "QPushButton") first = i;
  }
  ASSERT_LT(first, whole.size());
  EXPECT_EQ(Describe("QPushButton", asked.TypeRecord(first), true), DescribeQt("QPushButton", true));
  for (std::size_t i = 0; i < whole.size(); ++i)
    EXPECT_EQ(Describe(whole[i].Name, asked.TypeRecord(i), true), DescribeQt(whole[i].Name, true)) << whole[i].Name;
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
    std::string_view Storage;
    std::string_view Range;
  } ranges[] = {{"int", "otSLong", "-2147483648 to 2147483647"},
                {"uint", "otULong", "0 to 4294967295"},
                {"qlonglong", "otSQWord", "-9223372036854775808 to 9223372036854775807"},
                {"ulong", "otUQWord", "0 to 18446744073709551615"}};
  for (const auto& r : ranges) {
    const TypeInfoRecord* record = block.Find(r.Name);
    ASSERT_NE(record, nullptr) << r.Name;
    const auto lines = Describe(r.Name, record);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Label("Type") + std::string(r.Storage)) << r.Name;
    EXPECT_EQ(lines.back(), Label("Range") + std::string(r.Range));
  }
}

// The listing order by runs, on every class of the Qt library, some above the size where the
// listing uses it.
TEST(QtLibraryRecords, ListingOrderByRunsAgreesWithTheInsertionProcedure) {
  for (const TypeInfoRecord* record : QtLibraryTypes().Records())
    if (RecordKind(record) == tkClass) ExpectOrdersAgree(record);
}

}  // namespace
