// SPDX-License-Identifier: MIT
// The one builder of every Qt-made library, fed a model written here: no Qt, no loaded file.
#include "DescriptionTesting.h"
#include "MetaObjectLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

MetaTypeUse Use(std::string name, std::int32_t id = kMetaTypeUnknown, std::uint32_t flags = 0, std::int32_t size = 0) {
  MetaTypeUse use;
  use.Name = name;
  use.MetaTypeName = id != kMetaTypeUnknown ? name : std::string();
  use.Id = id;
  use.Flags = flags;
  use.Size = size;
  return use;
}

// Qt's ids of the built-in types the fixture uses.
const MetaTypeUse kInt = Use("int", 2), kDouble = Use("double", 6), kString = Use("QString", 10);
const MetaTypeUse kSize = Use("QSize", 21, 0, 8), kObjectPointer = Use("QObject*", 39, kMetaTypePointerToQObject);

MetaEnumModel Enum(std::string name, std::uint32_t flags, EnumSignedness signedness,
                   std::vector<MetaEnumKey> keys, std::string enumName = {}) {
  MetaEnumModel e;
  e.Name = name;
  e.EnumName = enumName.empty() ? name : enumName;
  e.Flags = flags;
  e.Signedness = signedness;
  e.Keys = std::move(keys);
  return e;
}

MetaPropertyModel Property(std::string name, MetaTypeUse type, std::string enumerator = {}) {
  MetaPropertyModel p;
  p.Name = name;
  p.Type = std::move(type);
  p.Enumerator = std::move(enumerator);
  p.Flags = kPropertyReadable | kPropertyWritable | kPropertyDesignable | kPropertyStored | kPropertyScriptable;
  return p;
}

MetaMethodModel Method(MetaMethodKind kind, std::string name, std::vector<MetaParameterModel> parameters,
                       std::uint32_t flags = 0) {
  MetaMethodModel method;
  method.Name = name;
  method.Kind = kind;
  method.Flags = flags;
  method.Result = Use("void", kMetaTypeVoid);
  method.Parameters = std::move(parameters);
  return method;
}

MetaObjectModel MetaObject(std::string name, std::string unit, std::string superclass = {}) {
  MetaObjectModel m;
  m.ClassName = name;
  m.Unit = unit;
  if (!superclass.empty()) m.Superclass = {superclass, SuperclassHome::Listed, "libdevices.so"};
  return m;
}

// A meter library: one listed class, once more under another unit, and its ancestor, which
// nobody listed. Its enums are unsigned by their own word, by a member's meta type, or not.
MetaObjectList Meters() {
  MetaObjectModel device = MetaObject("Device", "libdevices.so");
  device.Properties.push_back(Property("serial", kString));
  MetaObjectModel meter = MetaObject("Meter", "libmeters.so", "Device");
  meter.Enums = {Enum("Range", 0, EnumSignedness::Unsigned, {{"Low", 0}, {"Top", 0x80000000u}}),
                 Enum("Mode", kEnumIsScoped, EnumSignedness::Unknown, {{"Off", 0}, {"All", 0xfe000000u}}),
                 Enum("Sign", 0, EnumSignedness::Unknown, {{"Minus", 0xffffffffu}}),
                 Enum("Options", kEnumIsFlag, EnumSignedness::Signed, {{"Loud", 1}}, "Option")};
  meter.Properties = {Property("level", kInt), Property("mode", Use("Meter::Mode"), "Meter::Mode"),
                      Property("extent", kSize)};
  meter.Methods = {
      Method(MetaMethodKind::Signal, "changed", {{Use("Meter::Mode", 65536, kMetaTypeIsUnsignedEnumeration), "mode"}}),
      Method(MetaMethodKind::Method, "scale", {{kDouble, "factor"}, {kInt, "steps"}}),
      Method(MetaMethodKind::Method, "scale", {{kDouble, "factor"}}, kMethodCloned),
      Method(MetaMethodKind::Slot, "attach", {{kObjectPointer, "owner"}})};
  MetaObjectList list;
  list.MetaObjects = {meter, MetaObject("Meter", "other.so"), MetaObject("Gadgets", "libmeters.so")};
  list.MetaObjects.back().Kind = MetaObjectKind::Namespace;
  list.Ancestors = {device};
  return list;
}

const TypeInfoRecord* Entry(const MetaObjectLibrary& library, std::string_view name) {
  for (const CatalogEntry& entry : library.Catalog)
    if (entry.Name == name) return entry.Record;
  return nullptr;
}

bool Has(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), Dotted(line)) != lines.end();
}

TEST(MetaObjectModelRecords, ListsTheListedOnesWhatTheyDeclareAndTheBuiltInValueTypesTheirMembersUse) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary(Meters());
  std::vector<std::string> listed;
  for (const CatalogEntry& entry : library.Catalog) listed.emplace_back(entry.Name);
  // Not the ancestor, nor the type only it uses (QString), nor a pointer; a flags type also
  // by its enum's name.
  EXPECT_EQ(listed, (std::vector<std::string>{"double", "Gadgets", "int", "Meter", "Meter::Mode", "Meter::Option",
                                              "Meter::Options", "Meter::Range", "Meter::Sign", "QSize"}));
  EXPECT_EQ(RecordName(Entry(library, "Meter::Option")), "Meter::Options");
  EXPECT_EQ(RecordKind(Entry(library, "QSize")), tkValueType);
  EXPECT_EQ(ReadValueTypeSize(Entry(library, "QSize")), 8);
  EXPECT_EQ(RecordKind(Entry(library, "Gadgets")), tkNamespace);
}

// The first listing of a name holds; the ancestor has a record, so the chain can be followed.
TEST(MetaObjectModelRecords, AnAncestorIsDescribedUnderItsOwnUnitAndASecondListingIsLeftOut) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary(Meters());
  const std::vector<std::string> lines = Describe("Meter", Entry(library, "Meter"), true);
  EXPECT_TRUE(Has(lines, "UnitName:·······libmeters.so"));
  EXPECT_TRUE(Has(lines, "Parent:·········Device"));
  EXPECT_TRUE(Has(lines, "··UnitName:·······libdevices.so"));
  EXPECT_TRUE(Has(lines, "··Property·serial:········QString·writable,·designable"));
  EXPECT_TRUE(Has(lines, "Property·mode:··········Meter::Mode·writable,·designable"));
  EXPECT_EQ(RecordKind(library.Types.Find("Device")), tkClass);
}

// A clone without the defaulted last parameter folds into the method before it.
TEST(MetaObjectModelRecords, MethodsKeepTheirKindsAndClonesBecomeDefaults) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary(Meters());
  const std::vector<std::string> lines = Describe("Meter", Entry(library, "Meter"), false);
  EXPECT_TRUE(Has(lines, "Methods:········3"));
  EXPECT_TRUE(Has(lines, "Signal:·········void·changed(Meter::Mode·mode)"));
  EXPECT_TRUE(Has(lines, "Method:·········void·scale(double·factor,·int·steps·=·...)"));
  EXPECT_TRUE(Has(lines, "Slot:···········void·attach(QObject*·owner)"));
}

// Unsigned by the enum's own model or by a member's meta type of it; otherwise signed.
TEST(MetaObjectModelRecords, AnEnumIsUnsignedWhereItsModelOrAMembersMetaTypeSaysSo) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary(Meters());
  const struct {
    const char* Enum;
    bool Unsigned;
    const char* Line;
  } cases[] = {
      {"Meter::Range", true, "Value·0x80000000:·Top"},
      {"Meter::Mode", true, "Value·0xfe000000:·All"},
      {"Meter::Sign", false, "Value·-1:·······Minus"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadEnumeratorData(Entry(library, c.Enum)).Unsigned, c.Unsigned) << c.Enum;
    EXPECT_TRUE(Has(Describe(c.Enum, Entry(library, c.Enum)), c.Line)) << c.Enum;
  }
  EXPECT_TRUE(ReadEnumeratorData(Entry(library, "Meter::Mode")).Scoped);
}

// Asked first, a name gets the records it reaches, built alone; they describe it as the whole
// library does. Asked again, or by its other name, it gets the same record.
TEST(MetaObjectModelRecords, RecordsBuiltWhenAskedDescribeAsTheWholeLibraryOneRecordPerName) {
  const MetaObjectList list = Meters();
  const MetaObjectLibrary whole = BuildMetaObjectLibrary(list);
  MetaObjectRecords asked(list);
  ASSERT_EQ(asked.TypeCount(), whole.Catalog.size());
  std::vector<const TypeInfoRecord*> records;
  for (std::size_t i = 0; i < whole.Catalog.size(); ++i) {
    const CatalogEntry& entry = whole.Catalog[i];
    EXPECT_EQ(asked.TypeName(i), entry.Name);
    MetaObjectRecords first(list);
    EXPECT_EQ(Describe(entry.Name, first.TypeRecord(i)), Describe(entry.Name, entry.Record)) << entry.Name;
    records.push_back(asked.TypeRecord(i));
    EXPECT_EQ(Describe(entry.Name, records.back()), Describe(entry.Name, entry.Record)) << entry.Name;
  }
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(asked.TypeRecord(i), records[i]) << asked.TypeName(i);
  const auto at = [&](std::string_view name) {
    for (std::size_t i = 0; i < asked.TypeCount(); ++i)
      if (asked.TypeName(i) == name) return i;
    return asked.TypeCount();
  };
  EXPECT_EQ(asked.TypeRecord(at("Meter::Option")), asked.TypeRecord(at("Meter::Options")));
}

// A superclass the list does not hold cannot be described: the list is refused whole, before
// any name is asked, as building it at once refuses it.
TEST(MetaObjectModelRecords, AListWhoseRecordsCannotBeBuiltIsRefusedBeforeAnyNameIsAsked) {
  MetaObjectList list = Meters();
  list.Ancestors.clear();
  EXPECT_THROW(BuildMetaObjectLibrary(list), TypeInfoError);
  try {
    MetaObjectRecords records(list);
    ADD_FAILURE() << "refused only when asked";
  } catch (const TypeInfoError& error) {
    EXPECT_STREQ(error.what(), "type Meter refers to Device, which is not declared");
  }
}

}  // namespace
