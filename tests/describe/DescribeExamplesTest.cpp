// SPDX-License-Identifier: MIT
// The class library's types described line by line, blanks included.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"

#include <gtest/gtest.h>

namespace {

struct Example {
  std::string_view Requested;  // the name asked for
  std::string_view RecordName;
  bool Ancestors;
  std::vector<ExpectedLine> Lines;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.Requested << (e.Ancestors ? "" : " without ancestors"); }

const std::vector<Example>& Examples() {
  static const std::vector<Example> examples = {
      {"TAlign", "TAlign", true,
       {"TAlign:·········", "Kind:···········tkEnumeration", "Type:···········otUByte",
        "Value·0:········alNone", "Value·1:········alTop", "Value·2:········alBottom",
        "Value·3:········alLeft", "Value·4:········alRight", "Value·5:········alClient"}},
      {"TFontStyles", "TFontStyles", true,
       {"TFontStyles:····", "Kind:···········tkSet", "Type:···········otUByte",
        "Value·0:········fsBold", "Value·1:········fsItalic", "Value·2:········fsUnderline",
        "Value·3:········fsStrikeOut"}},
      {"TMouseEvent", "TMouseEvent", true,
       {"TMouseEvent:····", "Kind:···········tkMethod", "MethodKind:·····mkProcedure",
        "Parameters:·····(Sender:·TObject;·Button:·TMouseButton;·Shift:·TShiftState;·X:·Integer;·Y:·Integer);"}},
      {"Integer", "Integer", true,
       {"Integer:········", "Kind:···········tkInteger", "Type:···········otSLong",
        "Range:··········-2147483648·to·2147483647"}},
      {"Char", "Char", true,
       {"Char:···········", "Kind:···········tkChar", "Type:···········otUByte",
        "Range:··········0·to·255"}},
      {"string", "string", true, {"string:·········", "Kind:···········tkLString"}},
      {"TFontName", "TFontName", true,
       {"TFontName:······", "Kind:···········tkString", "MaxLength:······31"}},
      {"TPersistent", "TPersistent", true,
       {"TPersistent:····", "Kind:···········tkClass", "UnitName:·······Classes",
        "Parent:·········TObject", "··Kind:···········tkClass", "··UnitName:·······System",
        ""}},
      {"TPersistent", "TPersistent", false,
       {"TPersistent:····", "Kind:···········tkClass", "UnitName:·······Classes"}},
      {"TCollectionItem", "TCollectionItem", true,
       {"TCollectionItem:·", "Kind:···········tkClass", "UnitName:·······Classes",
        "Parent:·········TPersistent", "··Kind:···········tkClass", "··UnitName:·······Classes",
        "··Parent:·········TObject", "····Kind:···········tkClass", "····UnitName:·······System",
        ""}},
      {"boolean", "Boolean", true,
       {"boolean:········", "Name:···········Boolean", "Kind:···········tkEnumeration",
        "Type:···········otUByte", "Value·0:········False", "Value·1:········True"}},
      {"TComponent", "TComponent", true,
       {"TComponent:·····", "Kind:···········tkClass", "UnitName:·······Classes",
        "Properties:·····2", "Property·Name:··········TComponentName·",
        "Property·Tag:···········Longint·", "Parent:·········TPersistent",
        "··Kind:···········tkClass", "··UnitName:·······Classes", "··Parent:·········TObject",
        "····Kind:···········tkClass", "····UnitName:·······System", ""}},
      {"TBevel", "TBevel", false,
       {"TBevel:·········", "Kind:···········tkClass", "UnitName:·······ExtCtrls",
        "Properties:·····14", "Property·Name:··········TComponentName·",
        "Property·Cursor:········TCursor·", "Property·Height:········Integer·",
        "Property·Left:··········Integer·", "Property·Tag:···········Longint·",
        "Property·Top:···········Integer·", "Property·Width:·········Integer·",
        "Property·Hint:··········string·",
        "Property·Align:·········TAlign·(alNone,·alTop,·alBottom,·alLeft,·alRight,·alClient)",
        "Property·ParentShowHint:·Boolean·",
        "Property·Shape:·········TBevelShape·(bsBox,·bsFrame,·bsTopLine,·bsBottomLine,·bsLeftLine,·bsRightLine)",
        "Property·ShowHint:······Boolean·", "Property·Style:·········TBevelStyle·(bsLowered,·bsRaised)",
        "Property·Visible:·······Boolean·"}},
  };
  return examples;
}

class DescribeExample : public testing::TestWithParam<Example> {};

TEST_P(DescribeExample, SendsExactlyTheseLines) {
  const Example& example = GetParam();
  const TypeInfoRecord* record = TypeInfoOf(example.RecordName);
  ASSERT_NE(record, nullptr) << example.RecordName;
  ExpectLines(Describe(example.Requested, record, example.Ancestors), example.Lines);
}

INSTANTIATE_TEST_SUITE_P(ClassLibrary, DescribeExample, testing::ValuesIn(Examples()));

TEST(DescribeClassLibrary, MethodParameterListsKeepFlagsAndOrder) {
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
    ASSERT_EQ(lines.size(), 4u) << c.Type;
    EXPECT_EQ(lines[3], Dotted(c.Parameters)) << c.Type;
  }
}

TEST(DescribeClassLibrary, EnumValueNamesOfBaseAndSubrange) {
  EXPECT_EQ(EnumValueName(TypeInfoOf("TBorderStyle"), 1), "bsSingle");
  const OrdinalData borderStyle = ReadOrdinalData(TypeInfoOf("TBorderStyle"));
  EXPECT_EQ(borderStyle.BaseRecord, TypeInfoOf("TFormBorderStyle"));
  EXPECT_EQ(borderStyle.RangeLow, 0);
  EXPECT_EQ(borderStyle.RangeHigh, 1);
  EXPECT_EQ(borderStyle.ValueNames, nullptr);
}

TEST(DescribeClassLibrary, CollectPropertiesInIndexOrder) {
  const struct {
    std::string_view Class;
    std::vector<std::string_view> Slots;
  } cases[] = {
      {"TComponent", {"Name", "Tag"}},
      {"TBevel", {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Align", "ParentShowHint", "Shape",
                  "ShowHint", "Style", "Visible"}},
  };
  for (const auto& c : cases) {
    const TypeInfoRecord* record = TypeInfoOf(c.Class);
    const ClassData data = ReadClassData(record);
    ASSERT_EQ(static_cast<std::size_t>(data.PropertyCount), c.Slots.size()) << c.Class;
    const std::vector<const PropertyRecord*> slots = Slots(record);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      ASSERT_NE(slots[i], nullptr);
      EXPECT_EQ(PropertyName(slots[i]), c.Slots[i]) << c.Class << " slot " << i;
      EXPECT_EQ(PropertyIndex(slots[i]), i);
    }
  }
  EXPECT_EQ(ReadClassData(TypeInfoOf("TGraphicControl")).PropertyCount, 8);
  EXPECT_EQ(ReadClassData(TypeInfoOf("TGraphicControl")).OwnPropertyCount, 0);
  EXPECT_EQ(ReadClassData(TypeInfoOf("TBevel")).OwnPropertyCount, 6);
}

}  // namespace
