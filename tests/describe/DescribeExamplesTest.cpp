// SPDX-License-Identifier: MIT
// The class library's types described line by line, blanks included.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"

#include <gtest/gtest.h>

namespace {

// Compares complete descriptions, line by line, with expected text, and then reads a few of the
// same records directly. Examples holds the cases and passes them to the parameterized test, which
// looks up the record, has it described under the requested name and compares all lines in order.
// The plain tests after it cover parameter lists, value names found through a base enumeration,
// and the index order of properties, which the descriptions don't show because they sort.
struct Example {
  std::string_view Requested;  // the name asked for
  // The key for the lookup. It differs from the requested name in one example only, where
  // "boolean" is asked for and the record is "Boolean".
  std::string_view RecordName;
  // Matters for classes: without ancestors the description ends before the "Parent:" line, and the
  // empty closing line is gone too.
  bool Ancestors;
  std::vector<ExpectedLine> Lines;
};

// The suffix is needed because TPersistent appears with both settings and would otherwise look the
// same in a failure message.
void PrintTo(const Example& e, std::ostream* os) { *os << e.Requested << (e.Ancestors ? "" : " without ancestors"); }

// A local static is built on the first call, so the list is ready whenever the registration of the
// suite below asks for it.
const std::vector<Example>& Examples() {
  // Labels are padded to 16 columns, so the first line normally has length 16 and ends in blanks.
  // "TCollectionItem:" fills all 16 by itself and still gets one blank, hence 17. The "boolean"
  // example shows what happens when the requested spelling isn't the record's: the title repeats
  // the request and an extra "Name:" line gives the record's spelling. TFontStyles lists its
  // values from 0 like an enumeration, although its kind is tkSet.
  static const std::vector<Example> examples = {
      {"TAlign", "TAlign", true,
       {{"TAlign:·········", 16}, {"Kind:···········tkEnumeration", 29}, {"Type:···········otUByte", 23},
        {"Value·0:········alNone", 22}, {"Value·1:········alTop", 21}, {"Value·2:········alBottom", 24},
        {"Value·3:········alLeft", 22}, {"Value·4:········alRight", 23}, {"Value·5:········alClient", 24}}},
      {"TFontStyles", "TFontStyles", true,
       {{"TFontStyles:····", 16}, {"Kind:···········tkSet", 21}, {"Type:···········otUByte", 23},
        {"Value·0:········fsBold", 22}, {"Value·1:········fsItalic", 24}, {"Value·2:········fsUnderline", 27},
        {"Value·3:········fsStrikeOut", 27}}},
      {"TMouseEvent", "TMouseEvent", true,
       {{"TMouseEvent:····", 16}, {"Kind:···········tkMethod", 24}, {"MethodKind:·····mkProcedure", 27},
        {"Parameters:·····(Sender:·TObject;·Button:·TMouseButton;·Shift:·TShiftState;·X:·Integer;·Y:·Integer);", 100}}},
      {"Integer", "Integer", true,
       {{"Integer:········", 16}, {"Kind:···········tkInteger", 25}, {"Type:···········otSLong", 23},
        {"Range:··········-2147483648·to·2147483647", 41}}},
      {"Char", "Char", true,
       {{"Char:···········", 16}, {"Kind:···········tkChar", 22}, {"Type:···········otUByte", 23},
        {"Range:··········0·to·255", 24}}},
      {"string", "string", true, {{"string:·········", 16}, {"Kind:···········tkLString", 25}}},
      {"TFontName", "TFontName", true,
       {{"TFontName:······", 16}, {"Kind:···········tkString", 24}, {"MaxLength:······31", 18}}},
      {"TPersistent", "TPersistent", true,
       {{"TPersistent:····", 16}, {"Kind:···········tkClass", 23}, {"UnitName:·······Classes", 23},
        {"Parent:·········TObject", 23}, {"··Kind:···········tkClass", 25}, {"··UnitName:·······System", 24},
        {"", 0}}},
      {"TPersistent", "TPersistent", false,
       {{"TPersistent:····", 16}, {"Kind:···········tkClass", 23}, {"UnitName:·······Classes", 23}}},
      {"TCollectionItem", "TCollectionItem", true,
       {{"TCollectionItem:·", 17}, {"Kind:···········tkClass", 23}, {"UnitName:·······Classes", 23},
        {"Parent:·········TPersistent", 27}, {"··Kind:···········tkClass", 25}, {"··UnitName:·······Classes", 25},
        {"··Parent:·········TObject", 25}, {"····Kind:···········tkClass", 27}, {"····UnitName:·······System", 26},
        {"", 0}}},
      {"boolean", "Boolean", true,
       {{"boolean:········", 16}, {"Name:···········Boolean", 23}, {"Kind:···········tkEnumeration", 29},
        {"Type:···········otUByte", 23}, {"Value·0:········False", 21}, {"Value·1:········True", 20}}},
      {"TComponent", "TComponent", true,
       {{"TComponent:·····", 16}, {"Kind:···········tkClass", 23}, {"UnitName:·······Classes", 23},
        {"Properties:·····2", 17}, {"Property·Name:··········TComponentName·", 39},
        {"Property·Tag:···········Longint·", 32}, {"Parent:·········TPersistent", 27},
        {"··Kind:···········tkClass", 25}, {"··UnitName:·······Classes", 25}, {"··Parent:·········TObject", 25},
        {"····Kind:···········tkClass", 27}, {"····UnitName:·······System", 26}, {"", 0}}},
      {"TBevel", "TBevel", false,
       {{"TBevel:·········", 16}, {"Kind:···········tkClass", 23}, {"UnitName:·······ExtCtrls", 24},
        {"Properties:·····14", 18}, {"Property·Name:··········TComponentName·", 39},
        {"Property·Cursor:········TCursor·", 32}, {"Property·Height:········Integer·", 32},
        {"Property·Left:··········Integer·", 32}, {"Property·Tag:···········Longint·", 32},
        {"Property·Top:···········Integer·", 32}, {"Property·Width:·········Integer·", 32},
        {"Property·Hint:··········string·", 31},
        {"Property·Align:·········TAlign·(alNone,·alTop,·alBottom,·alLeft,·alRight,·alClient)", 83},
        {"Property·ParentShowHint:·Boolean·", 33},
        {"Property·Shape:·········TBevelShape·(bsBox,·bsFrame,·bsTopLine,·bsBottomLine,·bsLeftLine,·bsRightLine)", 102},
        {"Property·ShowHint:······Boolean·", 32}, {"Property·Style:·········TBevelStyle·(bsLowered,·bsRaised)", 57},
        {"Property·Visible:·······Boolean·", 32}}},
  };
  return examples;
}

class DescribeExample : public testing::TestWithParam<Example> {};

TEST_P(DescribeExample, SendsExactlyTheseLines) {
  const Example& example = GetParam();
  const TypeInfoRecord* record = TypeInfoOf(example.RecordName);
  // An unknown name ends the test here with the name in the message, before the describer is given
  // a null record.
  ASSERT_NE(record, nullptr) << example.RecordName;
  ExpectLines(Describe(example.Requested, record, example.Ancestors), example.Lines);
}

// Left without a name generator: TPersistent occurs twice, and names made from the type alone
// would not be unique.
INSTANTIATE_TEST_SUITE_P(ClassLibrary, DescribeExample, testing::ValuesIn(Examples()));

TEST(DescribeClassLibrary, MethodParameterListsKeepFlagsAndOrder) {
  // Type serves both as the lookup key and as the title, and Parameters is the whole fourth line,
  // label included. The cases cover a single parameter, "var" in the middle and at the end, and
  // "const".
  const struct {
    std::string_view Type, Parameters;
  } cases[] = {
      {"TNotifyEvent", "Parameters:·····(Sender:·TObject);"},
      {"TKeyEvent", "Parameters:·····(Sender:·TObject;·var·Key:·Word;·Shift:·TShiftState);"},
      {"TSetEditEvent", "Parameters:·····(Sender:·TObject;·ACol:·Longint;·ARow:·Longint;·const·Value:·string);"},
      {"TCloseEvent", "Parameters:·····(Sender:·TObject;·var·Action:·TCloseAction);"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Describe(c.Type, TypeInfoOf(c.Type));
    // A method description has four lines; the parameter list is the last, at index 3.
    ASSERT_EQ(lines.size(), 4u) << c.Type;
    EXPECT_EQ(lines[3], Dotted(c.Parameters)) << c.Type;
  }
}

TEST(DescribeClassLibrary, EnumValueNamesOfBaseAndSubrange) {
  // The value is asked of the subrange, while its name is stored with the base, so this passes
  // only if the lookup moves on to TFormBorderStyle.
  EXPECT_EQ(EnumValueName(TypeInfoOf("TBorderStyle"), 1), "bsSingle");
  const OrdinalData borderStyle = ReadOrdinalData(TypeInfoOf("TBorderStyle"));
  EXPECT_EQ(borderStyle.BaseRecord, TypeInfoOf("TFormBorderStyle"));
  EXPECT_EQ(borderStyle.RangeLow, 0);
  EXPECT_EQ(borderStyle.RangeHigh, 1);
  // Null here means that the names are held elsewhere, not that the values have none. Code that
  // reads ValueNames itself has to go to the base record first.
  EXPECT_EQ(borderStyle.ValueNames, nullptr);
}

TEST(DescribeClassLibrary, CollectPropertiesInIndexOrder) {
  const struct {
    std::string_view Class;
    // Expected names by index. This member is separate from the helper function Slots, which is
    // called below to get the actual list.
    std::vector<std::string_view> Slots;
  } cases[] = {
      {"TComponent", {"Name", "Tag"}},
      {"TBevel", {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Align", "ParentShowHint", "Shape",
                  "ShowHint", "Style", "Visible"}},
  };
  for (const auto& c : cases) {
    const TypeInfoRecord* record = TypeInfoOf(c.Class);
    const ClassData data = ReadClassData(record);
    // Both lists must be equally long, because the loop below uses one index for both.
    ASSERT_EQ(static_cast<std::size_t>(data.PropertyCount), c.Slots.size()) << c.Class;
    const std::vector<const PropertyRecord*> slots = Slots(record);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Guards the two reads that follow, as an unfilled slot would be null.
      ASSERT_NE(slots[i], nullptr);
      EXPECT_EQ(PropertyName(slots[i]), c.Slots[i]) << c.Class << " slot " << i;
      EXPECT_EQ(PropertyIndex(slots[i]), i);
    }
  }
  // A class may add nothing and still report a full count: TGraphicControl has 8 properties, none
  // of its own. TBevel's 6 on top of 8 make the 14 names checked above.
  EXPECT_EQ(ReadClassData(TypeInfoOf("TGraphicControl")).PropertyCount, 8);
  EXPECT_EQ(ReadClassData(TypeInfoOf("TGraphicControl")).OwnPropertyCount, 0);
  EXPECT_EQ(ReadClassData(TypeInfoOf("TBevel")).OwnPropertyCount, 6);
}

}  // namespace
