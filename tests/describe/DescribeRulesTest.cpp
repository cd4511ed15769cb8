// SPDX-License-Identifier: MIT
// The describer's layout rules and member listings, on small blocks of records made for each case.
#include "DescriptionTesting.h"
#include "MemberListings.h"
#include "PlatformEnumerations.h"
#include "TypeInfoBuilder.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace describer;

// The text that one of the short listings appends to an empty line.
template <typename Parameter, typename Argument>
std::string Appended(void (*listing)(LineWriter&, Parameter), Argument argument) {
  LineCollector collector;
  LineWriter out(LineCollector::Sink, &collector);
  listing(out, argument);
  out.Send();
  return collector.Lines.at(0);
}

TEST(PadRight, PadsUpTo255BlanksAndNeverCuts) {
  const struct {
    std::string Text;
    std::int32_t Width;
    std::string Expected;
  } cases[] = {
      {"abc", 5, "abc  "},
      {"abcdef", 5, "abcdef"},
      {"", 300, std::string(255, ' ')},
      {"abc", 0, "abc"},
      {"abc", -4, "abc"},
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PadRight(c.Text, c.Width), c.Expected) << c.Text << " to " << c.Width;
}

TEST(FormatLabel, IndentsThenPadsLabelToSixteen) {
  EXPECT_EQ(FormatLabel(0, "Kind"), Dotted("Kind:···········"));
  EXPECT_EQ(FormatLabel(2, "Kind"), Dotted("····Kind:···········"));
  EXPECT_EQ(FormatLabel(0, "TCustomListBox"), Dotted("TCustomListBox:·"));
  EXPECT_EQ(FormatLabel(0, "TCollectionItem"), Dotted("TCollectionItem:·"));
  EXPECT_EQ(FormatLabel(-3, "Kind"), FormatLabel(0, "Kind"));
  // Indentation stops at 255 blanks however deep the nesting.
  EXPECT_EQ(FormatLabel(200, "Kind"), std::string(255, ' ') + Dotted("Kind:···········"));
}

TEST(EnumValueName, NamesFromTheBaseAndNothingOutsideIt) {
  EXPECT_EQ(EnumValueName(TypeKindRecord(), 10), "tkLString");
  EXPECT_EQ(EnumValueName(TypeKindRecord(), 0), "tkUnknown");
  EXPECT_EQ(EnumValueName(TypeKindRecord(), 12), "tkVariant");
  EXPECT_EQ(EnumValueName(MethodKindRecord(), 1), "mkFunction");
  EXPECT_EQ(EnumValueName(OrdTypeRecord(), 4), "otSLong");
  EXPECT_EQ(EnumValueName(FloatTypeRecord(), 4), "ftCurr");
  EXPECT_EQ(EnumValueName(TypeKindRecord(), 13), "");
  EXPECT_EQ(EnumValueName(TypeKindRecord(), -1), "");
  EXPECT_EQ(EnumValueName(MethodKindRecord(), 1000000), "");
}

// A block with the shapes the class library does not happen to have.
class DescribeFixture : public BuiltRecordsFixture<DescribeFixture> {
 public:
  static void Declare(TypeInfoBuilder& b) {
    b.Enumeration("Boolean", "(False, True)");
    b.Enumeration("TLookAlike", "(False, True)");
    b.Enumeration("TTwelve", "(v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11)");
    b.Subrange("TFromTwo", "TTwelve", "v2", "v11");
    b.Ordinal("Char", tkChar, otUByte, 0, 255);
    b.Ordinal("Integer", tkInteger, otSLong, -2147483647 - 1, 2147483647);
    b.Set("TCharSet", "Char", otUByte);
    b.Set("TTwelveSet", "TTwelve");
    b.Float("Double", ftDouble);
    b.KindOnly("TVariantLike", tkVariant);
    b.Method("TNoParameters", "procedure of object");
    b.Method("TCounter", "function: Integer of object");
    b.Method("TFlags", "procedure(const A: Integer; var B: Integer; Items: array of Integer; const C: array of Char)");
    b.Method("TEvent", "procedure(Sender: TObject)");
    b.Class("TRoot", "", "System");
    // Names equal apart from case cannot meet in one class, so each comes from a class of its own.
    b.Class("TKeyUp", "TRoot", "Test").Publishes({"OnKeyUp: TEvent"});
    b.Class("TLowerClick", "TRoot", "Test").Publishes({"onclick: TEvent"});
    b.Class("TClick", "TRoot", "Test").Publishes({"OnClick: TEvent"});
    b.Class("TMixed", "TRoot", "Test")
        .Publishes({"Zeta: Integer", "OnA: TEvent", "Alpha: Integer", "Flag: Boolean", "Count: Integer",
                    "Items: TTwelveSet", "Chars: TCharSet", "Look: TLookAlike"});
  }
};

TEST_F(DescribeFixture, SubrangeValuesStartAtTheirOwnLowAndLabelsStayPadded) {
  const auto lines = Describe("TFromTwo", R("TFromTwo"));
  ASSERT_EQ(lines.size(), 3u + 10u);
  EXPECT_EQ(lines[3], Dotted("Value·2:········v2"));
  EXPECT_EQ(lines[11], Dotted("Value·10:·······v10"));
  EXPECT_EQ(lines[12], Dotted("Value·11:·······v11"));
  EXPECT_EQ(FormatLabel(0, "Value 10").size(), 16u);
}

TEST_F(DescribeFixture, SetOfNonEnumerationNestsItsElementUnderCompType) {
  const auto lines = Describe("TCharSet", R("TCharSet"));
  EXPECT_EQ(lines, Dotted({"TCharSet:·······", "Kind:···········tkSet", "Type:···········otUByte",
                           "··Name:···········Char", "··Kind:···········tkChar", "··Type:···········otUByte",
                           "··Range:··········0·to·255", ""}));
}

TEST_F(DescribeFixture, KindsWithoutDataAndUnknownKinds) {
  EXPECT_EQ(Describe("TVariantLike", R("TVariantLike")), Dotted({"TVariantLike:···", "Kind:···········tkVariant"}));
  EXPECT_EQ(Describe("Double", R("Double")),
            Dotted({"Double:·········", "Kind:···········tkFloat", "Type:···········ftDouble"}));
  // A kind byte above the last kind prints no kind name and no kind lines.
  const std::uint8_t strange[] = {13, 1, 'X', 0xFF, 0xFF};
  EXPECT_EQ(Describe("X", reinterpret_cast<const TypeInfoRecord*>(strange)), Dotted({"X:··············", "Kind:···········"}));
}

TEST_F(DescribeFixture, RootClassHasNoParentLineAndNoBlankLine) {
  EXPECT_EQ(Describe("TRoot", R("TRoot")),
            Dotted({"TRoot:··········", "Kind:···········tkClass", "UnitName:·······System"}));
}

TEST_F(DescribeFixture, ParameterListsAndFlagWords) {
  const struct {
    std::uint8_t Flags;
    std::string_view Words;
  } flagCases[] = {{0, ""}, {1, "var·"}, {2, "const·"}, {4, "array·"}, {6, "const·array·"}, {5, "var·array·"},
                   {7, "const·var·array·"}, {8, ""}};
  for (const auto& c : flagCases) EXPECT_EQ(Appended(AppendParameterFlags, c.Flags), Dotted(c.Words)) << int(c.Flags);

  EXPECT_EQ(Appended(ParameterList, R("TNoParameters")), ";");
  EXPECT_EQ(Appended(ParameterList, R("TCounter")), ": Integer;");
  EXPECT_EQ(Appended(ParameterList, R("TFlags")),
            Dotted("(const·A:·Integer;·var·B:·Integer;·array·Items:·Integer;·const·array·C:·Char);"));
  EXPECT_EQ(Describe("TCounter", R("TCounter"))[2], Dotted("MethodKind:·····mkFunction"));
}

TEST_F(DescribeFixture, EnumValueListLeavesOutOnlyTheTypeNamedBoolean) {
  EXPECT_EQ(Appended(EnumValueList, R("Boolean")), "");
  EXPECT_EQ(Appended(EnumValueList, R("TLookAlike")), "(False, True)");
  EXPECT_EQ(Appended(EnumValueList, R("TFromTwo")), "(v2, v3, v4, v5, v6, v7, v8, v9, v10, v11)");
}

TEST_F(DescribeFixture, InsertionSortKeepsEqualNamesInOrder) {
  const PropertyRecord* slots[3] = {ReadClassData(R("TKeyUp")).OwnProperties,
                                    ReadClassData(R("TLowerClick")).OwnProperties,
                                    ReadClassData(R("TClick")).OwnProperties};
  InsertionSort(slots, 3, CompareProperties);
  EXPECT_EQ(PropertyName(slots[0]), "onclick");
  EXPECT_EQ(PropertyName(slots[1]), "OnClick");
  EXPECT_EQ(PropertyName(slots[2]), "OnKeyUp");
  EXPECT_EQ(CompareProperties(slots[0], slots[1]), 0);
}

TEST_F(DescribeFixture, ListingOrderIsTheInsertionProcedureNotAGeneralSort) {
  // Index order: Zeta, OnA, Alpha, Flag, Count, Items, Chars, Look. Alpha passes the event and
  // Zeta (same kind); Flag (an enumeration) stops at Alpha; Count stops at Flag; the two sets
  // sort within their run.
  const auto lines = Describe("TMixed", R("TMixed"), false);
  const std::vector<std::string> properties(lines.begin() + 4, lines.end());
  EXPECT_EQ(properties,
            Dotted({"Property·Alpha:·········Integer·", "Property·Zeta:··········Integer·",
                    "Property·Flag:··········Boolean·", "Property·Count:·········Integer·",
                    "Property·Chars:·········TCharSet·",
                    "Property·Items:·········TTwelveSet·(v0,·v1,·v2,·v3,·v4,·v5,·v6,·v7,·v8,·v9,·v10,·v11)",
                    "Property·Look:··········TLookAlike·(False,·True)",
                    "Event·OnA:··············TEvent·(Sender:·TObject);"}));
  // Two non-events of different kinds each compare as less than the other.
  const PropertyRecord* slots[8];
  CollectProperties(R("TMixed"), slots);
  EXPECT_LT(CompareProperties(slots[0], slots[3]), 0);
  EXPECT_LT(CompareProperties(slots[3], slots[0]), 0);
  EXPECT_GT(CompareProperties(slots[1], slots[0]), 0);
}

// Property lines at the edges of their rules: a label longer than a short string, a name that
// begins another of the same kind, and a type named like Boolean in other case.
TEST(PropertyLines, LongLabelsPrefixNamesAndTheBooleanRuleOnlyForThatName) {
  const std::string longName = "L" + std::string(249, 'o');
  const std::string longProperty = longName + ": Integer";
  TypeInfoBuilder b;
  b.Ordinal("Integer", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  b.Enumeration("BOOLEAN", "(False, True)");
  b.Class("TRoot", "", "System");
  b.Class("TEdges", "TRoot", "Test").Publishes({"Alignment: Integer", "Align: Integer", longProperty, "Shouting: BOOLEAN"});
  const TypeInfoBlock block = b.Build();

  const auto lines = Describe("TEdges", block.Find("TEdges"), false);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], Dotted("Property·Align:·········Integer·"));  // the shorter name first
  EXPECT_EQ(lines[5], Dotted("Property·Alignment:·····Integer·"));
  // "Property " and the name's first 246 characters make the 255 that a label holds.
  EXPECT_EQ(lines[6], "Property " + longName.substr(0, 246) + "Integer ");
  EXPECT_EQ(lines[7], Dotted("Property·Shouting:······BOOLEAN·(False,·True)"));
}

// Names are copied 16 bytes at a time. A name that ends its block reads into the block's spare
// bytes and no further (the sanitizer build checks that), and every length reads back whole.
TEST(RecordTexts, NamesOfEveryShortLengthAtTheEndOfTheirBlock) {
  const std::string letters = "abcdefghijklmnopqrstu";
  for (std::size_t length = 1; length <= letters.size(); ++length) {
    const std::string name = letters.substr(0, length);
    TypeInfoBuilder values;
    values.Enumeration("TLast", "(First, " + name + ")");
    const TypeInfoBlock valueBlock = values.Build();
    EXPECT_EQ(Describe("TLast", valueBlock.Find("TLast")).back(), FormatLabel(0, "Value 1") + name);

    TypeInfoBuilder properties;
    properties.Enumeration("TLast", "(First, " + name + ")");
    properties.Class("TRoot", "", "System");
    properties.Class("TOwner", "TRoot", "Test").Publishes({name + ": TLast"});
    const TypeInfoBlock propertyBlock = properties.Build();
    EXPECT_EQ(Describe("TOwner", propertyBlock.Find("TOwner"), false).back(),
              PadRight("Property " + name + ": ", 24) + "TLast (First, " + name + ")");
  }
}

struct SinkFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct FailingSink {
  int Remaining;
  std::vector<std::string> Lines;
  static void Sink(void* context, std::string_view line) {
    auto* self = static_cast<FailingSink*>(context);
    if (self->Remaining-- == 0) throw SinkFailure("sink full");
    self->Lines.emplace_back(line);
  }
};

TEST(DescribeFailure, SinkFailureInsideAListingPassesToTheCallerAndReleasesTheSlots) {
  // More properties than fit the listing's stack slots, so the slot array lives on the heap and
  // the sanitizer build sees it leak if a failure skipped its release.
  TypeInfoBuilder b;
  b.Ordinal("Integer", tkInteger, otSLong, 0, 1);
  b.Class("TRoot", "", "System");
  auto& wide = b.Class("TWide", "TRoot", "Test");
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back(std::string("P").append(std::to_string(i)).append(": Integer"));
  for (const std::string& name : names) wide.Publishes({name});
  const TypeInfoBlock block = b.Build();

  FailingSink sink{10, {}};
  EXPECT_THROW(DescribeType(0, "TWide", block.Find("TWide"), FailingSink::Sink, &sink), SinkFailure);
  ASSERT_EQ(sink.Lines.size(), 10u);
  EXPECT_EQ(sink.Lines[3], Dotted("Properties:·····300"));
  EXPECT_EQ(sink.Lines[4], Dotted("Property·P0:············Integer·"));
}

TEST(DescribeFailure, ContextIsPassedThroughToNestedDescriptions) {
  TypeInfoBuilder b;
  b.Class("TRoot", "", "System");
  b.Class("TChild", "TRoot", "Test");
  const TypeInfoBlock block = b.Build();
  struct Seen {
    int Count = 0;
    static void Sink(void* context, std::string_view) { ++static_cast<Seen*>(context)->Count; }
  } seen;
  DescribeType(0, "TChild", block.Find("TChild"), Seen::Sink, &seen);
  EXPECT_EQ(seen.Count, 7);  // header, Kind, UnitName, Parent, nested Kind, UnitName, blank line
}

}  // namespace
