// SPDX-License-Identifier: MIT
// Figures of the class library that users see and compare: property counts and indices,
// properties published again, and description lines exactly as the describer hands them over.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "TypeCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Holds chosen types against figures written out by hand: property counts, slot numbers and whole
// description lines. Names enter through Record, which reports an unknown one as a failure but
// still returns null, so the tests assert before they read on. Describe hands the record to the
// shared describer, PropertyLines keeps the property part of its output, and Slots gives a class's
// full property list by index. Several tests are parameterized: a case struct carries the expected
// values, PrintTo labels it in messages, and a further case is one more entry in the list.
// Expected text is written with a visible dot for each blank, which Dotted converts.
const TypeInfoRecord* Record(std::string_view name) {
  const TypeInfoRecord* record = TypeInfoOf(name);
  if (record == nullptr) ADD_FAILURE() << "no record named " << name;
  return record;
}

// The leading :: selects the global helper of the same name. An unknown type gives an empty list
// after Record has reported it, so callers check the number of lines before they index into them.
std::vector<std::string> Describe(std::string_view name, bool ancestors) {
  const TypeInfoRecord* record = Record(name);
  return record == nullptr ? std::vector<std::string>{} : ::Describe(name, record, ancestors);
}

// An event is a property whose type is a method type; there is no separate mark for it. The
// property pointer must not be null.
bool IsEvent(const PropertyRecord* property) { return RecordKind(PropertyTypeRecord(property)) == tkMethod; }

// The property lines of a class without its ancestors: everything after "Properties".
std::vector<std::string> PropertyLines(std::string_view name) {
  std::vector<std::string> lines = Describe(name, false);
  // rfind with position 0 can match only at the start of the line, which makes this a test for a
  // prefix.
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Properties:", 0) == 0; });
  // A class without properties, such as TPersistent, gets no such header, and the result is empty
  // rather than a failure.
  if (header == lines.end()) return {};
  // Taking everything up to the end works only because the ancestors are left out; with them, the
  // lines from "Parent:" onwards would follow.
  return {header + 1, lines.end()};
}

// --- Counts -----------------------------------------------------------------------------------

struct CountCase {
  std::string_view Class;
  // The full count, inherited properties included.
  int Properties;
  // Records stored by the class itself. A property published again is one of them although it adds
  // nothing to the full count, so the two figures need not differ by exactly the parent's count.
  int Own;
  // Counted over the full list, so inherited events are included: TStringGrid stores no property
  // of its own and still has 22.
  int Events;
};

// GoogleTest finds this overload through the type's namespace; without it, a failure would show
// the struct's raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.Class; }

class PropertyCounts : public testing::TestWithParam<CountCase> {};

TEST_P(PropertyCounts, MatchTheClassAndItsOwnTable) {
  const CountCase& c = GetParam();
  const TypeInfoRecord* record = Record(c.Class);
  ASSERT_NE(record, nullptr);
  // Class data may be read only after the kind is known to be tkClass.
  ASSERT_EQ(RecordKind(record), tkClass);
  EXPECT_EQ(ReadClassData(record).PropertyCount, c.Properties);
  EXPECT_EQ(ReadClassData(record).OwnPropertyCount, c.Own);
  const auto slots = Slots(record);
  // Stops the test before IsEvent reads through an empty slot.
  ASSERT_TRUE(std::none_of(slots.begin(), slots.end(), [](const PropertyRecord* p) { return p == nullptr; }));
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), IsEvent), c.Events);
}

// The figures build on each other: TComponent has 2 properties, TControl adds 6 and reaches 8, and
// TBevel's own 6 lead to 14. Each class can appear once only, since its name becomes the test's
// name and those must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Classes, PropertyCounts,
                         testing::Values(CountCase{"TObject", 0, 0, 0}, CountCase{"TPersistent", 0, 0, 0},
                                         CountCase{"TComponent", 2, 2, 0}, CountCase{"TControl", 8, 6, 0},
                                         CountCase{"TWinControl", 9, 1, 0}, CountCase{"TGraphicControl", 8, 0, 0},
                                         CountCase{"TBevel", 14, 6, 0}, CountCase{"TButton", 37, 28, 13},
                                         CountCase{"TScrollingWinControl", 11, 2, 0},
                                         CountCase{"TForm", 56, 49, 20}, CountCase{"TCustomGrid", 10, 1, 0},
                                         CountCase{"TDrawGrid", 61, 52, 22}, CountCase{"TStringGrid", 61, 0, 22}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.Class); });

// --- Indices and properties published again -------------------------------------------------------

struct IndexCase {
  std::string_view Class;
  std::string_view Property;
  // Counted from 0 over the full list, ancestors first.
  int Index;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.Class << "." << c.Property; }

class PropertyIndices : public testing::TestWithParam<IndexCase> {};

TEST_P(PropertyIndices, HoldTheirPlaceInTheFullList) {
  const IndexCase& c = GetParam();
  const TypeInfoRecord* record = Record(c.Class);
  ASSERT_NE(record, nullptr);
  const auto slots = Slots(record);
  // Needed before the subscripts below, which aren't checked. The cast avoids comparing a signed
  // with an unsigned number.
  ASSERT_LT(c.Index, static_cast<int>(slots.size()));
  EXPECT_EQ(PropertyName(slots[c.Index]), c.Property);
  // Position and stored index are separate facts: the first comes from filling the list, the
  // second is read from the property record.
  EXPECT_EQ(PropertyIndex(slots[c.Index]), c.Index);
}

// An index identifies a property only within one class's list: 9 is TabStop in TCustomEdit and
// HorzScrollBar in TScrollingWinControl. Within a line of descent it stays put, as HelpContext at
// 8 shows in both TWinControl and TButton.
INSTANTIATE_TEST_SUITE_P(
    Inherited, PropertyIndices,
    testing::Values(IndexCase{"TComponent", "Name", 0}, IndexCase{"TComponent", "Tag", 1},
                    IndexCase{"TControl", "Left", 2}, IndexCase{"TControl", "Top", 3},
                    IndexCase{"TControl", "Width", 4}, IndexCase{"TControl", "Height", 5},
                    IndexCase{"TControl", "Cursor", 6}, IndexCase{"TControl", "Hint", 7},
                    IndexCase{"TWinControl", "HelpContext", 8}, IndexCase{"TButton", "HelpContext", 8},
                    IndexCase{"TCustomEdit", "TabStop", 9}, IndexCase{"TCustomGrid", "TabStop", 9},
                    IndexCase{"TScrollingWinControl", "HorzScrollBar", 9},
                    IndexCase{"TScrollingWinControl", "VertScrollBar", 10}),
    [](const testing::TestParamInfo<IndexCase>& info) {
      // Joined by an underscore, because a dot isn't allowed in a GoogleTest name.
      return std::string(info.param.Class) + "_" + std::string(info.param.Property);
    });

// A fixture of its own over the same case type, so that these cases run only through the test for
// republished properties.
class PublishedAgain : public testing::TestWithParam<IndexCase> {};

// The class stores a record of its own under the inherited index, CollectProperties hands out that
// record, and the name takes no second slot.
TEST_P(PublishedAgain, KeepsTheInheritedIndexWithTheDerivedRecord) {
  const IndexCase& c = GetParam();
  const TypeInfoRecord* record = Record(c.Class);
  ASSERT_NE(record, nullptr);
  // Only the class's own table is searched. A match in the full list could also be the inherited
  // record and would prove nothing.
  const auto own = OwnProperties(record);
  const auto mine = std::find_if(own.begin(), own.end(), [&](const PropertyRecord* p) { return PropertyName(p) == c.Property; });
  // Must pass before the iterator is dereferenced in the checks that follow.
  ASSERT_NE(mine, own.end()) << c.Class << " stores no record for " << c.Property;
  EXPECT_EQ(PropertyIndex(*mine), c.Index);

  const auto slots = Slots(record);
  ASSERT_LT(c.Index, static_cast<int>(slots.size()));
  // Compares addresses: both records have the same name and index, so nothing but identity shows
  // which of them was handed out.
  EXPECT_EQ(slots[c.Index], *mine);
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [&](const PropertyRecord* p) { return PropertyName(p) == c.Property; }), 1);

  // Every class listed for this test has a parent, so the pointer needs no check here.
  const auto parentSlots = Slots(ReadClassData(record).ParentRecord);
  ASSERT_LT(c.Index, static_cast<int>(parentSlots.size()));
  EXPECT_EQ(PropertyName(parentSlots[c.Index]), c.Property);
  // The parent's list still holds the parent's own record, so publishing again replaces the entry
  // for the derived class only. The next line requires that the property's type has stayed the
  // same.
  EXPECT_NE(parentSlots[c.Index], *mine);
  EXPECT_EQ(PropertyTypeRecord(parentSlots[c.Index]), PropertyTypeRecord(*mine));
}

// The index stays the one given where the property first appeared, however far up that is. TForm
// shows two origins: Width and Height keep 4 and 5 from TControl, the scroll bars 9 and 10 from
// TScrollingWinControl.
INSTANTIATE_TEST_SUITE_P(
    Classes, PublishedAgain,
    testing::Values(IndexCase{"TForm", "Width", 4}, IndexCase{"TForm", "Height", 5},
                    IndexCase{"TForm", "HorzScrollBar", 9}, IndexCase{"TForm", "VertScrollBar", 10},
                    IndexCase{"TMemo", "TabStop", 9}, IndexCase{"TRichEdit", "TabStop", 9},
                    IndexCase{"TDrawGrid", "TabStop", 9}),
    [](const testing::TestParamInfo<IndexCase>& info) {
      return std::string(info.param.Class) + "_" + std::string(info.param.Property);
    });

// --- Listings ----------------------------------------------------------------------------------------

TEST(BevelListing, WithoutAncestorsSortsWithinRunsOfOneKind) {
  // Neighbours in index order whose types share a kind form a run, and names are sorted within it.
  // Tag, Left, Top, Width, Height and Cursor are all tkInteger and come out as Cursor to Width.
  // Name and Hint are both tkLString, but the integers lie between them, so they stay apart. The
  // number after each line is its length, which makes a lost trailing blank show.
  ExpectLines(Describe("TBevel", false),
              {{"TBevel:·········", 16},
               {"Kind:···········tkClass", 23},
               {"UnitName:·······ExtCtrls", 24},
               {"Properties:·····14", 18},
               {"Property·Name:··········TComponentName·", 39},
               {"Property·Cursor:········TCursor·", 32},
               {"Property·Height:········Integer·", 32},
               {"Property·Left:··········Integer·", 32},
               {"Property·Tag:···········Longint·", 32},
               {"Property·Top:···········Integer·", 32},
               {"Property·Width:·········Integer·", 32},
               {"Property·Hint:··········string·", 31},
               {"Property·Align:·········TAlign·(alNone,·alTop,·alBottom,·alLeft,·alRight,·alClient)", 83},
               {"Property·ParentShowHint:·Boolean·", 33},
               {"Property·Shape:·········TBevelShape·(bsBox,·bsFrame,·bsTopLine,·bsBottomLine,·bsLeftLine,·bsRightLine)", 102},
               {"Property·ShowHint:······Boolean·", 32},
               {"Property·Style:·········TBevelStyle·(bsLowered,·bsRaised)", 57},
               {"Property·Visible:·······Boolean·", 32}});
}

TEST(ComponentDescription, EndsItsChainWithOneBlankLine) {
  // Each ancestor is indented by two more blanks than the class before it. The empty line comes
  // once, after the last ancestor, not once for each level, and ancestors without properties get
  // no "Properties" line.
  ExpectLines(Describe("TComponent", true),
              {{"TComponent:·····", 16},
               {"Kind:···········tkClass", 23},
               {"UnitName:·······Classes", 23},
               {"Properties:·····2", 17},
               {"Property·Name:··········TComponentName·", 39},
               {"Property·Tag:···········Longint·", 32},
               {"Parent:·········TPersistent", 27},
               {"··Kind:···········tkClass", 25},
               {"··UnitName:·······Classes", 25},
               {"··Parent:·········TObject", 25},
               {"····Kind:···········tkClass", 27},
               {"····UnitName:·······System", 26},
               {"", 0}});
}

std::string NameOfLine(const std::string& line) {
  // For "Property Hint:" the blank is at 8, so the name starts at 9; the colon at 13 gives a
  // length of 4. The first colon is the right one even for events, whose parameter lists contain
  // more of them.
  const auto start = line.find(' ') + 1;
  return line.substr(start, line.find(':') - start);
}

TEST(ButtonListing, KeepsHelpContextAfterHintAndEventsLast) {
  const auto lines = PropertyLines("TButton");
  std::vector<std::string> names;
  std::transform(lines.begin(), lines.end(), std::back_inserter(names), NameOfLine);
  // HelpContext stands before Cancel because the names aren't sorted over the whole list: it
  // follows Hint by index, 8 after 7, and is of another kind, so sorting within runs can't move
  // it.
  const std::vector<std::string> expected = {
      "Name", "Cursor", "Height", "Left", "Tag", "Top", "Width", "Hint", "HelpContext", "Cancel",
      "Caption", "Default", "DragCursor", "DragMode", "Enabled", "Font", "ModalResult", "ParentFont",
      "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
      "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
      "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"};
  EXPECT_EQ(names, expected);
  ASSERT_EQ(lines.size(), 37u);
  // The 24 properties take positions 0 to 23 and the 13 events the rest, 37 together, in agreement
  // with the counts given for TButton above.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(i < 24 ? "Property " : "Event ", 0), 0u) << lines[i];
}

struct LineCase {
  std::string_view Class;
  std::string_view Line;  // dotted
  // Length with blanks in place of the dots. A dot may take more than one byte in the source, so
  // the literal's own size would not do.
  std::size_t Length;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.Class << ": " << c.Line; }

class ListedLines : public testing::TestWithParam<LineCase> {};

TEST_P(ListedLines, AppearExactlyOnce) {
  const LineCase& c = GetParam();
  const auto lines = PropertyLines(c.Class);
  // A count of exactly one rules out a missing line as well as a repeated one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), Dotted(c.Line)), 1) << c.Line;
  // Looks at the expected text, not the output, and so catches a trailing blank dropped while
  // editing a case.
  EXPECT_EQ(Dotted(c.Line).size(), c.Length);
}

// Values start at column 24 for properties and events alike: "Property Hint:" takes 14 characters
// and 10 blanks, and "string " brings the line to 31. The suite has no name generator, since
// TButton and TForm recur and their names would clash.
INSTANTIATE_TEST_SUITE_P(
    Classes, ListedLines,
    testing::Values(
        LineCase{"TButton", "Property·Hint:··········string·", 31},
        LineCase{"TButton", "Property·HelpContext:···THelpContext·", 37},
        LineCase{"TButton", "Property·Font:··········TFont·", 30},
        LineCase{"TButton", "Event·OnClick:··········TNotifyEvent·(Sender:·TObject);", 55},
        LineCase{"TButton",
                 "Event·OnDragDrop:·······TDragDropEvent·(Sender:·TObject;·Source:·TObject;·X:·Integer;·Y:·Integer);", 98},
        LineCase{"TForm", "Property·BorderIcons:···TBorderIcons·(biSystemMenu,·biMinimize,·biMaximize,·biHelp)", 83},
        LineCase{"TForm", "Event·OnClose:··········TCloseEvent·(Sender:·TObject;·var·Action:·TCloseAction);", 80},
        LineCase{"TForm", "Property·Font:··········TFont·", 30}));

TEST(StringGridDescription, IsTheLongestOfTheCatalog) {
  const auto lines = Describe("TStringGrid", true);
  // Asserted first because back() and the subscript below need lines to exist. The total includes
  // the empty closing line.
  ASSERT_EQ(lines.size(), 195u);
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[3], Dotted("Properties:·····61"));
  // Strictly fewer lines are required, so a tie fails too. Entries without a record are skipped,
  // as looking them up would add a failure.
  for (const CatalogEntry& entry : TypeCatalog()) {
    if (entry.Record != nullptr && entry.Name != "TStringGrid") {
      EXPECT_LT(Describe(entry.Name, true).size(), 195u) << entry.Name;
    }
  }
}

// --- Records of other kinds -----------------------------------------------------------------------------

TEST(KeyEventRecord, CarriesThreeParametersAndNoResult) {
  const TypeInfoRecord* record = Record("TKeyEvent");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(RecordKind(record), tkMethod);
  const MethodData data = ReadMethodData(record);
  EXPECT_EQ(data.MethodKind, mkProcedure);
  // The order of the parameters counts as well as their content. A flag value of 0 means a plain
  // parameter, and pfVar is what the describer prints as "var".
  ExpectParameters(record, {{0, "Sender", "TObject"}, {pfVar, "Key", "Word"}, {0, "Shift", "TShiftState"}});
  // A procedure answers with an empty result name, so this may be asked of any method record
  // without looking at its kind first.
  EXPECT_EQ(MethodResultTypeName(record), "");
}

struct ParametersCase {
  std::string_view Type;
  std::string_view Line;  // dotted
};

void PrintTo(const ParametersCase& c, std::ostream* os) { *os << c.Type; }

class ParameterLines : public testing::TestWithParam<ParametersCase> {};

TEST_P(ParameterLines, KeepEveryParameterApartWithItsFlags) {
  const auto lines = Describe(GetParam().Type, true);
  // Name, Kind, MethodKind and Parameters. Asserted because the checks below index up to 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], Dotted("MethodKind:·····mkProcedure"));
  EXPECT_EQ(lines[3], Dotted(GetParam().Line));
}

// ACol and ARow show that neighbours of the same type are not merged into one group: each keeps
// its own type. TSetEditEvent also covers "const", TKeyEvent and TCloseEvent "var".
INSTANTIATE_TEST_SUITE_P(
    EventTypes, ParameterLines,
    testing::Values(
        ParametersCase{"TKeyEvent", "Parameters:·····(Sender:·TObject;·var·Key:·Word;·Shift:·TShiftState);"},
        ParametersCase{"TSetEditEvent",
                       "Parameters:·····(Sender:·TObject;·ACol:·Longint;·ARow:·Longint;·const·Value:·string);"},
        ParametersCase{"TDragDropEvent",
                       "Parameters:·····(Sender:·TObject;·Source:·TObject;·X:·Integer;·Y:·Integer);"},
        ParametersCase{"TCloseEvent", "Parameters:·····(Sender:·TObject;·var·Action:·TCloseAction);"}),
    [](const testing::TestParamInfo<ParametersCase>& info) { return std::string(info.param.Type); });

TEST(FontNameRecord, IsAShortStringOfThirtyOneCharacters) {
  const TypeInfoRecord* record = Record("TFontName");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(RecordKind(record), tkString);
  // For a short string the data after the name begins with one byte, the maximum length.
  EXPECT_EQ(typeinfo::ReadU8(KindData(record)), 31);
}

TEST(BorderStyleRecord, NamesItsValuesFromTheFormBorderStyle) {
  const TypeInfoRecord* record = Record("TBorderStyle");
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(RecordKind(record), tkEnumeration);
  const OrdinalData data = ReadOrdinalData(record);
  EXPECT_EQ(data.RangeLow, 0);
  EXPECT_EQ(data.RangeHigh, 1);
  // A subrange points at the full enumeration and stores only its own bounds. The two names below
  // are asked of the subrange, so they have to come through this reference.
  EXPECT_EQ(data.BaseRecord, Record("TFormBorderStyle"));
  EXPECT_EQ(EnumValueName(record, 0), "bsNone");
  EXPECT_EQ(EnumValueName(record, 1), "bsSingle");
}

}  // namespace
