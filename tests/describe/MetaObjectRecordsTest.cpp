// SPDX-License-Identifier: MIT
// The meta-object system's kinds in records and descriptions, on a small block made for the
// cases: namespaces, enumerators with values of their own, flags, value types, wide integers,
// and the meta data of classes (property attributes, enumerators, methods).
#include "BuildErrorCases.h"
#include "DescriptionTesting.h"
#include "PlatformEnumerations.h"
#include "TypeInfoBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

using MethodDecl = TypeInfoBuilder::ClassDecl::MetaMethodDecl;

// What most properties are; the description leaves these out.
constexpr std::uint16_t kUsual = paStored | paScriptable;

// One block serves the tests below that take this fixture. Declare describes it by name, and the
// tests look records up again with R(name). Changing a declaration here changes expected lines in
// several tests at once, since QRoot, for instance, is checked both on its own and as QChild's
// parent.
class MetaObjectFixture : public BuiltRecordsFixture<MetaObjectFixture> {
 public:
  static void Declare(TypeInfoBuilder& b) {
    b.Enumeration("bool", "(false, true)");
    b.Ordinal("int", tkInteger, otSLong, INT_MIN, INT_MAX);
    b.KindOnly("QString", tkLWString);
    b.WideOrdinal("uint", otULong, 0, UINT_MAX);
    // Both bounds travel as unsigned 64-bit patterns, so the signed minimum goes in as
    // 9223372036854775808. The otSQWord type is what makes the description read it back as
    // -9223372036854775808.
    b.WideOrdinal("qlonglong", otSQWord, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()),
                  static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    b.WideOrdinal("qulonglong", otUQWord, 0, std::numeric_limits<std::uint64_t>::max());
    b.ValueType("QSize", 21, 8);
    // The id 0 marks a type without a fixed id, and its description then has no MetaTypeId line,
    // while QSize above shows its 21.
    b.ValueType("QRuntimeThing", 0, 16);
    // The list names enumerators that are declared only further down, as QChild::Size is declared
    // before its class. References go by full name, so the order of declarations is free here.
    b.Namespace("Ns", "Core", {"Ns::Mode", "Ns::Bits", "Ns::Keys"});
    // The values are out of order, one is negative, and 5 occurs twice, so a listing that sorted,
    // merged equal values or counted up from a base would show.
    b.Enumerator("Ns::Mode", tkEnumerator, "Ns", "Mode", efScoped, {{"Off", -1}, {"On", 5}, {"Default", 5}, {"Low", 0}});
    // The record is called Bits but its enum is called Bit, which gives "flags Bits of enum Bit".
    // HighMask has the top bit set, so it is stored as a negative 32-bit number and must still
    // print as 0xfe000000.
    b.Enumerator("Ns::Bits", tkFlags, "Ns", "Bit", 0,
                 {{"One", 1}, {"Two", 2}, {"Both", 3}, {"HighMask", static_cast<std::int32_t>(0xfe000000u)}});
    // Top is the largest value without the high bit and Mask lies above it, so the two stand on
    // either side of the change from decimal to hexadecimal.
    b.Enumerator("Ns::Keys", tkEnumerator, "Ns", "Keys", efUnsigned,
                 {{"Low", 1}, {"Top", 0x7fffffff}, {"Mask", static_cast<std::int32_t>(0xfe000000u)}});
    b.Enumerator("QChild::Size", tkEnumerator, "QChild", "Size", 0, {{"Small", 0}, {"Large", 1}});
    // The last three numbers of the constructor are its flags, its revision and its count of
    // default arguments. The 1 there is what writes "parent = ..." in the listing.
    b.MetaClass("QRoot", "", "Core")
        .ClassInfo("Author", "Kaleidex")
        .MetaProperty("name", "QString", kUsual | paReadable | paWritable | paDesignable, "nameChanged(QString)")
        .Method({mtSignal, maPublic, "nameChanged", "void", {{"QString", "name"}}})
        .Method({mtSlot, maProtected, "poke", "void", {}})
        .Method({mtConstructor, maPublic, "QRoot", "", {{"QRoot*", "parent"}}, 0, 0, 1});
    // Each property leaves out or adds different attribute bits. "flag" lacks paScriptable and
    // "size" lacks paStored, which are written as "not scriptable" and "not stored". In method
    // "two", 0x0201 is revision 2.1, and the final 2 gives defaults to the last two of its three
    // parameters.
    b.MetaClass("QChild", "QRoot", "Widgets")
        .Enumerator("QChild::Size")
        .MetaProperty("count", "int", kUsual | paReadable | paConstant | paFinal, "")
        .MetaProperty("flag", "bool", paStored | paReadable | paWritable | paResettable | paUser, "")
        .MetaProperty("name", "QString", kUsual | paWritable | paDesignable | paRequired, "")
        .MetaProperty("size", "QSize", paScriptable | paReadable | paWritable | paDesignable | paBindable, "", 0x0100)
        .MetaProperty("big", "qulonglong", kUsual | paReadable | paDesignable, "")
        .Method({mtMethod, maPublic, "two", "bool", {{"int", ""}, {"bool", "second"}, {"QSize", ""}}, mfConst, 0x0201, 2})
        .Method({mtSlot, maPrivate, "_q_hidden", "QString", {}});
    // A chain whose leaf declares again a name of the class two above it, and one name twice
    // over to the listing's order ("alpha" before "Alpha" by index).
    constexpr std::uint16_t kReadOnly = kUsual | paReadable;
    // "a" stands beside "b" so that the test can tell leaving out one redeclared name from
    // dropping the whole property list of this class.
    b.MetaClass("QBase", "", "Core").MetaProperty("a", "int", kReadOnly, "").MetaProperty("b", "int", kReadOnly, "");
    b.MetaClass("QMiddle", "QBase", "Core").MetaProperty("c", "int", kReadOnly, "");
    // Declared out of alphabetical order, so the listing has to sort. The differing notify signals
    // tell "alpha" and "Alpha" apart beyond their spelling.
    b.MetaClass("QLeaf", "QMiddle", "Core")
        .MetaProperty("zeta", "int", kReadOnly, "")
        .MetaProperty("b", "int", kReadOnly | paWritable, "")
        .MetaProperty("alpha", "int", kReadOnly, "alphaChanged()")
        .MetaProperty("Alpha", "int", kReadOnly, "AlphaChanged()");
    b.Class("TPlain", "", "System");
  }
};

// Access is worded from two bits: readable alone is "read-only", writable alone is "write-only",
// and both together are "writable". Stored and scriptable appear only when missing, whereas
// designable is written either way.
TEST_F(MetaObjectFixture, ClassListsItsOwnMembersWithOnlyTheUnusualAttributesWritten) {
  // Properties come out sorted by name, though "count" was declared first and "big" last. Unnamed
  // parameters are named by position counted from one, hence arg1 and arg3 around "second". The
  // private slot shows its access, and the public method does not.
  EXPECT_EQ(Describe("QChild", R("QChild"), false),
            Dotted({"QChild:·········", "Kind:···········tkClass", "UnitName:·······Widgets", "Properties:·····5",
                    "Property·big:···········qulonglong·read-only,·designable",
                    "Property·count:·········int·read-only,·constant,·final,·not·designable",
                    "Property·flag:··········bool·writable,·resettable,·user,·not·scriptable,·not·designable",
                    "Property·name:··········QString·write-only,·required,·designable",
                    "Property·size:··········QSize·writable,·bindable,·not·stored,·revision·1.0,·designable",
                    "Enumerators:····1", "Enum:···········QChild::Size", "Methods:········2",
                    "Method:·········bool·two(int·arg1,·bool·second·=·...,·QSize·arg3·=·...)·const·revision·2.1",
                    "Slot:···········private·QString·_q_hidden()"}));
}

TEST_F(MetaObjectFixture, AncestorsListTheirOwnMembersUnderTheirNameAndAPropertyDeclaredAgainOnce) {
  // QRoot's "name" is declared again by QChild: Qt resolves the name to QChild's, so QRoot's
  // part of QChild's description leaves it out, while QRoot's own description shows it.
  const auto child = Describe("QChild", R("QChild"), true);
  const auto parent = std::find(child.begin(), child.end(), Dotted("Parent:·········QRoot"));
  ASSERT_NE(parent, child.end());
  // The only property of QRoot is hidden here, so its "Properties:" line goes too, rather than
  // showing a count of 0. The comparison runs to the end of the text and so includes the blank
  // line that closes the parent's part.
  EXPECT_EQ(std::vector<std::string>(parent, child.end()),
            Dotted({"Parent:·········QRoot", "··Kind:···········tkClass", "··UnitName:·······Core",
                    "··ClassInfo:······Author·=·Kaleidex", "··Methods:········3",
                    "··Signal:·········void·nameChanged(QString·name)", "··Slot:···········protected·void·poke()",
                    "··Constructor:····QRoot(QRoot*·parent·=·...)", ""}));
  // Without ancestors and without a class below it, nothing hides "name", and no blank line
  // follows the last method.
  EXPECT_EQ(Describe("QRoot", R("QRoot"), false),
            Dotted({"QRoot:··········", "Kind:···········tkClass", "UnitName:·······Core", "Properties:·····1",
                    "Property·name:··········QString·writable,·notify·nameChanged(QString),·designable",
                    "ClassInfo:······Author·=·Kaleidex", "Methods:········3",
                    "Signal:·········void·nameChanged(QString·name)", "Slot:···········protected·void·poke()",
                    "Constructor:····QRoot(QRoot*·parent·=·...)"}));
}

TEST_F(MetaObjectFixture, ANameDeclaredFurtherDownIsLeftOutOfEveryClassAboveAndOneNameKeepsIndexOrder) {
  // QMiddle does not declare "b", yet QBase's "b" is still left out, so the names must carry past
  // the class in between. QBase's count drops from 2 to 1 along with the line. Each parent indents
  // by two more blanks, but a single blank line ends the whole chain.
  EXPECT_EQ(Describe("QLeaf", R("QLeaf"), true),
            Dotted({"QLeaf:··········",
                    "Kind:···········tkClass",
                    "UnitName:·······Core",
                    "Properties:·····4",
                    "Property·alpha:·········int·read-only,·notify·alphaChanged(),·not·designable",
                    "Property·Alpha:·········int·read-only,·notify·AlphaChanged(),·not·designable",
                    "Property·b:·············int·writable,·not·designable",
                    "Property·zeta:··········int·read-only,·not·designable",
                    "Parent:·········QMiddle",
                    "··Kind:···········tkClass",
                    "··UnitName:·······Core",
                    "··Properties:·····1",
                    "··Property·c:·············int·read-only,·not·designable",
                    "··Parent:·········QBase",
                    "····Kind:···········tkClass",
                    "····UnitName:·······Core",
                    "····Properties:·····1",
                    "····Property·a:·············int·read-only,·not·designable",
                    ""}));
  // Described after QLeaf and again with ancestors on, QBase shows "b" once more: hiding depends
  // on the class the description starts from, and nothing may linger from the call before.
  const auto base = Describe("QBase", R("QBase"), true);
  EXPECT_EQ(std::count(base.begin(), base.end(), Dotted("Property·b:·············int·read-only,·not·designable")), 1);
}

TEST_F(MetaObjectFixture, ConstructorsBelongToTheirOwnClassOnly) {
  const auto root = Describe("QRoot", R("QRoot"));
  EXPECT_EQ(root.back(), Dotted("Constructor:····QRoot(QRoot*·parent·=·...)"));
  // The count line stands just ahead of its three entries, the signal, the slot and the
  // constructor, which puts it fourth from the end.
  EXPECT_EQ(root[root.size() - 4], Dotted("Methods:········3"));
  const auto child = Describe("QChild", R("QChild"));
  const auto parentLine = std::find(child.begin(), child.end(), Dotted("Parent:·········QRoot"));
  // Stops the test if the line is missing, because the loop below would then run into the parent's
  // part and report its constructor as QChild's.
  ASSERT_NE(parentLine, child.end());
  // Lines before "Parent:" are QChild's own. QChild declares no constructor, so a match here would
  // mean that QRoot's had been taken for one of its members.
  for (auto line = child.begin(); line != parentLine; ++line)
    EXPECT_EQ(line->find("Constructor"), std::string::npos) << *line;
  // The parent's own description follows, with its constructor and a blank line at the end.
  EXPECT_EQ(child[child.size() - 2], Dotted("··Constructor:····QRoot(QRoot*·parent·=·...)"));
  EXPECT_EQ(child.back(), "");
}

TEST_F(MetaObjectFixture, EnumeratorsShowTheirOwnValuesAndFlagsTheirBits) {
  // Labels are padded to sixteen characters, and a longer one keeps one blank: "Value 5:" gets
  // eight, while "Value 2147483647:" has seventeen characters already and gets one.
  EXPECT_EQ(Describe("Ns::Mode", R("Ns::Mode")),
            Dotted({"Ns::Mode:·······", "Kind:···········tkEnumerator", "Scope:··········Ns",
                    "Declaration:····enum·class·Mode", "Value·-1:·······Off", "Value·5:········On",
                    "Value·5:········Default", "Value·0:········Low"}));
  // An unsigned enum's values from the high bit up are unsigned, in hexadecimal.
  EXPECT_EQ(Describe("Ns::Keys", R("Ns::Keys")),
            Dotted({"Ns::Keys:·······", "Kind:···········tkEnumerator", "Scope:··········Ns", "Declaration:····enum·Keys",
                    "Value·1:········Low", "Value·2147483647:·Top", "Value·0xfe000000:·Mask"}));
  // Flags print in hexadecimal even when small, unlike the enums above. Both stays an entry of its
  // own, 0x3, and is not split into One and Two.
  EXPECT_EQ(Describe("Ns::Bits", R("Ns::Bits")),
            Dotted({"Ns::Bits:·······", "Kind:···········tkFlags", "Scope:··········Ns",
                    "Declaration:····flags·Bits·of·enum·Bit", "Value·0x1:······One", "Value·0x2:······Two",
                    "Value·0x3:······Both", "Value·0xfe000000:·HighMask"}));
}

TEST_F(MetaObjectFixture, NamespaceIsAKindOfItsOwn) {
  // The count of 3 covers enums and flags together. The label of each line, "Enum:" or "Flags:",
  // follows the kind of the record it names, and the order is that of the declaration.
  EXPECT_EQ(Describe("Ns", R("Ns")),
            Dotted({"Ns:·············", "Kind:···········tkNamespace", "UnitName:·······Core", "Enumerators:····3",
                    "Enum:···········Ns::Mode", "Flags:··········Ns::Bits", "Enum:···········Ns::Keys"}));
}

TEST_F(MetaObjectFixture, ValueTypesAndWideIntegersShowTheirIdAndTrueRange) {
  // The three integers share one kind, so the Type line alone tells how the stored bounds are
  // read: all 64 bits set is 18446744073709551615 under otUQWord.
  const struct {
    std::string_view Name;
    std::vector<std::string> Lines;
  } cases[] = {
      {"QSize", Dotted({"QSize:··········", "Kind:···········tkValueType", "MetaTypeId:·····21", "Size:···········8"})},
      // An id handed out at run time is not shown: it differs between processes.
      {"QRuntimeThing", Dotted({"QRuntimeThing:··", "Kind:···········tkValueType", "Size:···········16"})},
      {"uint", Dotted({"uint:···········", "Kind:···········tkInt64", "Type:···········otULong",
                       "Range:··········0·to·4294967295"})},
      {"qlonglong", Dotted({"qlonglong:······", "Kind:···········tkInt64", "Type:···········otSQWord",
                            "Range:··········-9223372036854775808·to·9223372036854775807"})},
      {"qulonglong", Dotted({"qulonglong:·····", "Kind:···········tkInt64", "Type:···········otUQWord",
                             "Range:··········0·to·18446744073709551615"})},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(c.Name, R(c.Name)), c.Lines) << c.Name;
}

// Kind numbers come in two runs with a gap. 13 is the first number after tkVariant, 31 lies
// further into the gap, and the last case is one past tkInt64. Each must give an empty name, not a
// neighbour's.
TEST_F(MetaObjectFixture, KindNamesOfBothSystemsAndNoneBetween) {
  EXPECT_EQ(TypeKindName(tkVariant), "tkVariant");
  EXPECT_EQ(TypeKindName(tkNamespace), "tkNamespace");
  EXPECT_EQ(TypeKindName(tkInt64), "tkInt64");
  EXPECT_EQ(TypeKindName(13), "");
  EXPECT_EQ(TypeKindName(31), "");
  EXPECT_EQ(TypeKindName(tkInt64 + 1), "");
  EXPECT_EQ(OrdTypeName(otSLong), "otSLong");
  EXPECT_EQ(OrdTypeName(otUQWord), "otUQWord");
}

TEST_F(MetaObjectFixture, ClassLibraryClassesKeepAZeroClassReference) {
  EXPECT_FALSE(HasMetaData(R("TPlain")));
  EXPECT_TRUE(HasMetaData(R("QRoot")));
  // A class's kind data begins with this four-byte reference. Zero means no meta data, which is
  // how a plain class is told from a meta-object class.
  EXPECT_EQ(typeinfo::ReadS32(KindData(R("TPlain"))), 0);
  // The meta data lies inside the class's own record, right after its property table.
  const ClassData data = ReadClassData(R("QChild"));
  // Property records are walked one by one from the first. The loop starts at 1 because the
  // pointer is already on a record, so five properties take four steps. One more step then gives
  // the address just past the table. This needs at least one own property, which QChild has.
  const PropertyRecord* last = data.OwnProperties;
  for (int i = 1; i < data.OwnPropertyCount; ++i) last = NextProperty(last);
  EXPECT_EQ(typeinfo::ReadReference(KindData(R("QChild"))), typeinfo::Bytes(NextProperty(last)));
}

// Each case holds a title, a function that declares something inconsistent, and a piece of the
// message expected. The pieces name the broken rule or the missing type, so failing for another
// reason does not pass.
TEST(MetaObjectErrors, InconsistentMetaObjectDeclarationsAreNamed) {
  ExpectBuildErrors({
      {"meta class under a plain class", [](TypeInfoBuilder& b) {
         b.Class("TRoot", "", "System");
         b.MetaClass("QA", "TRoot", "U");
       }, "not both meta-object classes"},
      {"property on a plain class", [](TypeInfoBuilder& b) {
         // Class and MetaClass hand back the same kind of declaration, so this compiles and the
         // builder has to refuse it. "int" is not declared either, but the message expected is
         // about the class.
         b.Class("TRoot", "", "System").MetaProperty("x", "int", 0, "");
       }, "no meta-object class"},
      {"class lists a non-enumerator", [](TypeInfoBuilder& b) {
         // "bool" does exist, so the lookup by name succeeds and it is the kind of the record that
         // must be rejected.
         b.Enumeration("bool", "(false, true)");
         b.MetaClass("QA", "", "U").Enumerator("bool");
       }, "which is no enumerator"},
      {"namespace lists a missing enumerator", [](TypeInfoBuilder& b) { b.Namespace("Ns", "U", {"Ns::Gone"}); },
       "Ns::Gone"},
      {"enumerator scope is no class", [](TypeInfoBuilder& b) {
         // The scope is a declared type as well, but an enumeration cannot hold another one.
         b.Enumeration("bool", "(false, true)");
         b.Enumerator("bool::E", tkEnumerator, "bool", "E", false, {{"A", 0}});
       }, "no class or namespace"},
      {"meta property type", [](TypeInfoBuilder& b) {
         // QFont is declared nowhere in this block, and the message has to name it so that the
         // missing declaration can be found.
         b.MetaClass("QA", "", "U").MetaProperty("font", "QFont", paReadable, "");
       }, "QFont"},
  });
}

}  // namespace
