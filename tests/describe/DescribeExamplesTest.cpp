// SPDX-License-Identifier: MIT
// The class library's records as the describer reads them, beside what the recorded
// descriptions pin.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"

#include <gtest/gtest.h>

namespace {

// A type asked for under another spelling than its record's name: the description starts with
// the name asked for and says the record's name on a line of its own. (Every type described
// under its listed name is pinned by the recorded descriptions.)
TEST(DescribeClassLibrary, ANameAskedOtherwiseThanListedGetsANameLine) {
  ExpectLines(Describe("boolean", TypeInfoOf("Boolean")),
              {"boolean:········", "Name:···········Boolean", "Kind:···········tkEnumeration",
               "Type:···········otUByte", "Value·0:········False", "Value·1:········True"});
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
