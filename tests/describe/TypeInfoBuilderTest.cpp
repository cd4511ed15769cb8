// SPDX-License-Identifier: MIT
// The builder: the exact bytes it lays out, and the errors that name what is missing.
#include "BuildErrorCases.h"
#include "DescriptionTesting.h"
#include "TypeInfoBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The copy has no bounds check, so `count` must not run past the end of the block. The one caller
// passes the length of its expected bytes, which the same test also checks against the size of the
// whole block.
std::vector<std::uint8_t> BytesOf(const TypeInfoRecord* record, std::size_t count) {
  const auto* p = typeinfo::Bytes(record);
  return {p, p + count};
}

TEST(TypeInfoLayout, OrdinalRecordIsPackedLittleEndian) {
  TypeInfoBuilder b;
  // The low bound is negative and the four bytes of the high bound all differ, so a wrong sign
  // extension or byte order would show in the comparison.
  b.Ordinal("Small", tkInteger, otSByte, -2, 0x01020304);
  const TypeInfoBlock block = b.Build();
  // Kind byte, length byte, five characters, storage type, then two 32-bit bounds: 1 + 1 + 5 + 1 +
  // 4 + 4 = 16 bytes. -2 becomes FE FF FF FF, and 0x01020304 is stored lowest byte first.
  const std::vector<std::uint8_t> expected = {tkInteger, 5,    'S',  'm',  'a',  'l',  'l', otSByte,
                                              0xFE,      0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(BytesOf(block.Find("Small"), expected.size()), expected);
  // A block of one record is exactly as long as that record, with no header before it or padding
  // after it.
  EXPECT_EQ(block.SizeInBytes(), expected.size());
  // The kind's data starts right after the name, at 1 + 1 + 5 = 7, so the offset changes with the
  // length of the name.
  EXPECT_EQ(KindData(block.Find("Small")), typeinfo::Bytes(block.Find("Small")) + 7);
}

TEST(TypeInfoLayout, ReferencesResolveAndBaseEnumerationsReferToThemselves) {
  TypeInfoBuilder b;
  b.Enumeration("TBase", "(one, two, three)");
  // A subrange names its bounds by the base's value names. "two" is the base's value 1, which is
  // the RangeLow expected below.
  b.Subrange("TPart", "TBase", "two", "three");
  b.Set("TParts", "TPart");
  const TypeInfoBlock block = b.Build();
  const TypeInfoRecord* base = block.Find("TBase");
  EXPECT_EQ(ReadOrdinalData(base).BaseRecord, base);
  EXPECT_EQ(ReadOrdinalData(block.Find("TPart")).BaseRecord, base);
  EXPECT_EQ(ReadOrdinalData(block.Find("TPart")).RangeLow, 1);
  // The set points at the subrange it was declared with, not at the enumeration behind it.
  EXPECT_EQ(ReadSetData(block.Find("TParts")).CompType, block.Find("TPart"));
  EXPECT_EQ(ReadSetData(block.Find("TParts")).StorageType, otUByte);
  // Values keep the base's numbering: 2 is "three" although TPart has only two values, 1 and 2. An
  // index counted from the subrange's own start would give a wrong name.
  EXPECT_EQ(EnumValueName(block.Find("TPart"), 2), "three");
  // A value past the base's last name reads nothing beyond the list.
  EXPECT_EQ(EnumValueName(block.Find("TPart"), 3), "");
}

TEST(TypeInfoLayout, SetStorageFollowsTheElementRange) {
  TypeInfoBuilder b;
  // Eight, nine and seventeen values sit at the edges of the storage sizes: 8 bits fit one byte, 9
  // need two, and 17 go straight to four.
  b.Enumeration("TEight", "(a0, a1, a2, a3, a4, a5, a6, a7)");
  b.Enumeration("TNine", "(b0, b1, b2, b3, b4, b5, b6, b7, b8)");
  b.Enumeration("TSeventeen", "(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15, c16)");
  b.Set("S8", "TEight");
  b.Set("S9", "TNine");
  b.Set("S17", "TSeventeen");
  const TypeInfoBlock block = b.Build();
  EXPECT_EQ(ReadSetData(block.Find("S8")).StorageType, otUByte);
  EXPECT_EQ(ReadSetData(block.Find("S9")).StorageType, otUWord);
  EXPECT_EQ(ReadSetData(block.Find("S17")).StorageType, otSLong);
}

TEST(TypeInfoLayout, PublishingAgainKeepsTheIndexAndTheDerivedRecordWins) {
  TypeInfoBuilder b;
  b.Ordinal("Integer", tkInteger, otSLong, 0, 1);
  b.Enumeration("Boolean", "(False, True)");
  b.Class("TRoot", "", "System");
  // Hidden is declared with a type but not published, so it takes no index in TBase. Left and Top
  // get 0 and 1.
  b.Class("TBase", "TRoot", "U").Declares({"Hidden: Boolean"}).Publishes({"Left: Integer", "Top: Integer"});
  // Both names come without a type, which is then found in the ancestor's declaration. Hidden is
  // new to the published properties and gets index 2, while Top keeps index 1.
  b.Class("TDerived", "TBase", "U").Publishes({"Hidden", "Top"});
  const TypeInfoBlock block = b.Build();
  const TypeInfoRecord* derived = block.Find("TDerived");
  const ClassData data = ReadClassData(derived);
  // Republished Top counts once in the total: Left, Top and Hidden make 3. TDerived's own table
  // holds just the 2 it publishes itself.
  EXPECT_EQ(data.PropertyCount, 3);
  EXPECT_EQ(data.OwnPropertyCount, 2);
  EXPECT_EQ(data.UnitName, "U");
  EXPECT_EQ(data.ParentRecord, block.Find("TBase"));
  const PropertyRecord* slots[3];
  // The array needs room for PropertyCount entries, because each property is put in the slot of
  // its index.
  CollectProperties(derived, slots);
  EXPECT_EQ(PropertyName(slots[0]), "Left");
  EXPECT_EQ(PropertyName(slots[1]), "Top");
  EXPECT_EQ(PropertyName(slots[2]), "Hidden");
  EXPECT_EQ(PropertyTypeRecord(slots[2]), block.Find("Boolean"));
  // Top comes from TDerived's own table, Left from TBase's.
  const PropertyRecord* own = data.OwnProperties;
  // The own table keeps the order of publishing, Hidden before Top, which is the reverse of their
  // index order.
  EXPECT_EQ(PropertyName(own), "Hidden");
  // Comparing addresses, not names, shows which record won: TBase's record for Top has the same
  // name.
  EXPECT_EQ(slots[1], NextProperty(own));
  EXPECT_EQ(PropertyIndex(slots[1]), 1);
}

TEST(TypeInfoLayout, MethodSignatureBecomesParameterEntries) {
  TypeInfoBuilder b;
  // None of the types named here is declared in this builder and the build still succeeds, so a
  // signature's types are kept as names, not as references to records.
  b.Method("TEvent", "function(Sender: TObject; var X, Y: Integer; const S: array of string): Boolean of object;");
  const TypeInfoBlock block = b.Build();
  const TypeInfoRecord* event = block.Find("TEvent");
  const MethodData data = ReadMethodData(event);
  EXPECT_EQ(data.MethodKind, mkFunction);
  // `var X, Y` gives two entries that each repeat the flag and the type. The array parameter keeps
  // its element type's name and marks the array in its flags.
  ExpectParameters(event, {{0, "Sender", "TObject"}, {pfVar, "X", "Integer"}, {pfVar, "Y", "Integer"},
                           {pfConst | pfArray, "S", "string"}});
  EXPECT_EQ(MethodResultTypeName(event), "Boolean");
}

std::vector<std::string_view> RecordNames(const TypeInfoBlock& block) {
  std::vector<std::string_view> names;
  for (const TypeInfoRecord* record : block.Records()) names.push_back(RecordName(record));
  return names;
}

// What a name reaches through every kind of reference: a parent, a published property's type
// and one it inherits by name, a set's element, a subrange's base, an enumerator's scope and a
// namespace's enumerators. What nothing reached refers to stays out.
TEST(TypeInfoLayout, TheRecordsANameReachesAreBuiltAloneAndDescribeAsInTheWholeBlock) {
  TypeInfoBuilder b;
  b.Enumeration("TBase", "(one, two, three)");
  b.Subrange("TPart", "TBase", "two", "three");
  b.Set("TParts", "TPart");
  b.Ordinal("Integer", tkInteger, otSLong, 0, 1);
  b.Ordinal("Unused", tkInteger, otSLong, 0, 1);
  b.Class("TRoot", "", "System").Declares({"Size: Integer"});
  b.Class("TChild", "TRoot", "U").Publishes({"Parts: TParts", "Size"});
  b.Class("TOther", "TRoot", "U");
  b.Namespace("Ns", "Core", {"Ns::Mode"});
  b.Enumerator("Ns::Mode", tkEnumerator, "Ns", "Mode", 0, {{"Off", 0}});
  const TypeInfoBlock whole = b.Build();
  const struct {
    const char* Name;
    std::vector<std::string_view> Reached;  // in declaration order
  } cases[] = {
      {"TChild", {"TBase", "TPart", "TParts", "Integer", "TRoot", "TChild"}},
      {"Ns::Mode", {"Ns", "Ns::Mode"}},
      {"TBase", {"TBase"}},
  };
  for (const auto& c : cases) {
    const TypeInfoBlock reached = b.BuildReachable({c.Name});
    EXPECT_EQ(RecordNames(reached), c.Reached) << c.Name;
    EXPECT_EQ(Describe(c.Name, reached.Find(c.Name)), Describe(c.Name, whole.Find(c.Name))) << c.Name;
  }
  EXPECT_EQ(RecordNames(b.BuildReachable({"TOther", "Ns"})),
            (std::vector<std::string_view>{"Integer", "TRoot", "TOther", "Ns", "Ns::Mode"}));
  EXPECT_THROW(b.BuildReachable({"TNone"}), TypeInfoError);
}

TEST(TypeInfoErrors, EveryUnresolvedOrInconsistentDeclarationIsNamed) {
  ExpectBuildErrors({
      {"property type", [](TypeInfoBuilder& b) {
         // The root is declared so that TFont is the single name left unresolved.
         b.Class("TRoot", "", "System");
         b.Class("TA", "TRoot", "U").Publishes({"Font: TFont"});
       }, "TFont"},
      {"republished property type", [](TypeInfoBuilder& b) {
         b.Ordinal("Integer", tkInteger, otSLong, 0, 1);
         b.Class("TRoot", "", "System");
         b.Class("TA", "TRoot", "U").Publishes({"Width: Integer"});
         // A republication that gives a type has that type resolved too, even though the ancestor
         // already has one for Width.
         b.Class("TB", "TA", "U").Publishes({"Width: TMissingWidth"});
       }, "TMissingWidth"},
      {"parent", [](TypeInfoBuilder& b) { b.Class("TA", "TMissingParent", "U"); }, "TMissingParent"},
      {"set element", [](TypeInfoBuilder& b) { b.Set("TS", "TMissingElement"); }, "TMissingElement"},
      {"subrange base", [](TypeInfoBuilder& b) { b.Subrange("TS", "TMissingBase", "a", "b"); }, "TMissingBase"},
      {"subrange value", [](TypeInfoBuilder& b) {
         b.Enumeration("TE", "(a, b)");
         // The lower bound is valid, so the error has to come from the upper one.
         b.Subrange("TS", "TE", "a", "zz");
       }, "zz"},
      {"undeclared published property", [](TypeInfoBuilder& b) {
         b.Class("TRoot", "", "System");
         // Without a type the name must be declared in the class or an ancestor, and here neither
         // has it.
         b.Class("TA", "TRoot", "U").Publishes({"Caption"});
       }, "Caption"},
      {"duplicate ignoring case", [](TypeInfoBuilder& b) {
         b.Enumeration("TE", "(a)");
         b.Enumeration("te", "(b)");
       }, "te"},
      {"cycle", [](TypeInfoBuilder& b) {
         // TB is named before it is declared, yet the expected error is the cycle and not a
         // missing parent, so parents are looked up after all declarations are in.
         b.Class("TA", "TB", "U");
         b.Class("TB", "TA", "U");
       }, "own ancestor"},
      {"malformed signature", [](TypeInfoBuilder& b) { b.Method("TM", "procedure(Sender: TObject"); }, "TM"},
      {"function without result", [](TypeInfoBuilder& b) { b.Method("TF", "function(Sender: TObject)"); }, "TF"},
  });
}

}  // namespace
