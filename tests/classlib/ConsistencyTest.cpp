// SPDX-License-Identifier: MIT
// The class library's records as a whole: references, parent chains, property numbering and
// the catalog that binds names to them. Every declaration added later is checked here too.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "TypeCatalog.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks rules that hold over the whole set of type records and the catalog, rather than over
// sample types. The helpers share one record list: InBlock turns it into a set of addresses, Chain
// takes its length as a cycle limit, and ClassRecords filters it by kind. The tests loop over that
// list or over the catalog and read the records through the accessor functions, so a newly
// registered type enters the loops without an edit here. The totals, the deepest chain, the
// longest description and the name lists by kind are fixed figures that must be updated along with
// the declarations.
const std::vector<const TypeInfoRecord*>& AllRecords() { return ClassLibraryTypes().Records(); }

// Membership goes by address, not by name, so a record of the same name stored elsewhere does not
// count.
bool InBlock(const TypeInfoRecord* record) {
  // Built once, on the first call, and not refreshed afterwards; the record list has to be
  // complete by then.
  static const std::set<const TypeInfoRecord*> records(AllRecords().begin(), AllRecords().end());
  return records.count(record) != 0;
}

// The class itself first and TObject last; stops early on a cycle so that a broken chain
// fails the test instead of hanging it.
std::vector<const TypeInfoRecord*> Chain(const TypeInfoRecord* classRecord) {
  // Starts empty and stays so for a null argument. The argument must otherwise be a class record,
  // because its data is read as class data to find the parent.
  std::vector<const TypeInfoRecord*> chain;
  // With N records a chain without a cycle has at most N entries. The loop still runs at size N,
  // so a cycle ends with N + 1 entries, and that one extra entry is how a caller tells a cycle
  // from the longest possible chain.
  for (const TypeInfoRecord* r = classRecord; r != nullptr && chain.size() <= AllRecords().size();
       r = ReadClassData(r).ParentRecord)
    chain.push_back(r);
  return chain;
}

// Keeps the order of the record list. Callers rely on the filter, since ReadClassData makes sense
// for tkClass records only.
std::vector<const TypeInfoRecord*> ClassRecords() {
  std::vector<const TypeInfoRecord*> classes;
  for (const TypeInfoRecord* r : AllRecords())
    if (RecordKind(r) == tkClass) classes.push_back(r);
  return classes;
}

// Counts the lines without storing their text: the callback captures nothing, so the counter's
// address travels through the context pointer.
std::size_t DescriptionLength(const CatalogEntry& entry) {
  // The flag outlives this call, so its previous value is put back before returning; otherwise
  // later descriptions in the same process would be made with the ancestors included.
  const bool saved = IncludeAncestors;
  IncludeAncestors = true;
  std::size_t lines = 0;
  DescribeType(0, entry.Name, entry.Record, [](void* context, std::string_view) { ++*static_cast<std::size_t*>(context); },
               &lines);
  IncludeAncestors = saved;
  return lines;
}

// ---------------------------------------------------------------------------------------------

TEST(RecordReferences, EveryReferenceLeadsToARecordOfTheBlockOfTheRightKind) {
  for (const TypeInfoRecord* record : AllRecords()) {
    // Puts the record's name into the message of a failure inside this pass of the loop, as the
    // checks below mostly don't name it.
    SCOPED_TRACE(std::string(RecordName(record)));
    switch (RecordKind(record)) {
      // A subrange must lie within its base. TBorderStyle, for example, covers 0 to 1 of
      // TFormBorderStyle. For a base enumeration both reads give the same record, and what remains
      // is that it starts at 0 and isn't empty.
      case tkEnumeration: {
        const OrdinalData data = ReadOrdinalData(record);
        // ASSERT rather than EXPECT, because the next line reads through this pointer.
        ASSERT_TRUE(InBlock(data.BaseRecord));
        const OrdinalData base = ReadOrdinalData(data.BaseRecord);
        EXPECT_EQ(RecordKind(data.BaseRecord), tkEnumeration);
        EXPECT_EQ(base.BaseRecord, data.BaseRecord) << "a subrange's base is itself a base enumeration";
        EXPECT_EQ(base.RangeLow, 0);
        EXPECT_LE(base.RangeLow, data.RangeLow);
        EXPECT_LE(data.RangeLow, data.RangeHigh);
        EXPECT_LE(data.RangeHigh, base.RangeHigh);
        // The names are asked of the record itself, not of its base, which also covers the lookup
        // a subrange needs: TBorderStyle stores no names of its own.
        for (std::int32_t v = data.RangeLow; v <= data.RangeHigh; ++v) EXPECT_FALSE(EnumValueName(record, v).empty()) << v;
        break;
      }
      case tkSet: {
        // The element type has to be ordinal, since a set's members are numbered by its values.
        const TypeInfoRecord* element = ReadSetData(record).CompType;
        ASSERT_TRUE(InBlock(element));
        EXPECT_TRUE(RecordKind(element) == tkEnumeration || RecordKind(element) == tkChar ||
                    RecordKind(element) == tkInteger);
        break;
      }
      case tkClass: {
        const ClassData data = ReadClassData(record);
        // A null parent is accepted for whichever class has one; that this is TObject alone
        // follows from the chain test below.
        if (data.ParentRecord != nullptr) {
          ASSERT_TRUE(InBlock(data.ParentRecord));
          EXPECT_EQ(RecordKind(data.ParentRecord), tkClass);
        }
        EXPECT_FALSE(data.UnitName.empty());
        // Own properties are enough here: inherited ones are checked when the loop reaches the
        // ancestor that stores them.
        for (const PropertyRecord* property : OwnProperties(record))
          EXPECT_TRUE(InBlock(PropertyTypeRecord(property))) << PropertyName(property);
        break;
      }
      default: break;
    }
  }
}

TEST(RecordReferences, RecordNamesAreDistinctIgnoringCase) {
  std::map<std::string, std::string_view> seen;
  for (const TypeInfoRecord* record : AllRecords()) {
    // emplace leaves an existing entry alone, so on a clash the iterator points at the earlier
    // record and the message shows both spellings. "TFont" and "tfont" would both become the key
    // "TFONT".
    const auto [it, fresh] = seen.emplace(UpperAscii(std::string(RecordName(record))), RecordName(record));
    EXPECT_TRUE(fresh) << RecordName(record) << " clashes with " << it->second;
  }
}

// ---------------------------------------------------------------------------------------------

TEST(ClassHierarchy, EveryParentChainEndsAtTObjectWithoutCycles) {
  for (const TypeInfoRecord* record : ClassRecords()) {
    const std::vector<const TypeInfoRecord*> chain = Chain(record);
    // Has to come before the look at the last entry, which for a chain cut off in a cycle would be
    // an arbitrary class. The chain holds at least the class itself, so back() is valid.
    ASSERT_LE(chain.size(), AllRecords().size()) << RecordName(record) << " is its own ancestor";
    EXPECT_EQ(RecordName(chain.back()), "TObject") << RecordName(record);
  }
}

// Nine counts both ends, the class and TObject, which makes eight steps to a parent. The second
// check shows that TRadioGroup reaches the maximum; it doesn't rule out others of equal depth.
TEST(ClassHierarchy, TheDeepestChainHasNineClasses) {
  std::size_t deepest = 0;
  for (const TypeInfoRecord* record : ClassRecords()) deepest = std::max(deepest, Chain(record).size());
  EXPECT_EQ(deepest, 9u);
  EXPECT_EQ(Chain(TypeInfoOf("TRadioGroup")).size(), 9u);
}

// ---------------------------------------------------------------------------------------------

// Inherited properties keep their indices; a class's new properties follow them in stored
// order; a property published again carries the name of the inherited one at its index.
TEST(PublishedProperties, OwnTablesNumberOnFromTheParent) {
  for (const TypeInfoRecord* record : ClassRecords()) {
    SCOPED_TRACE(std::string(RecordName(record)));
    const ClassData data = ReadClassData(record);
    std::vector<const PropertyRecord*> inherited;
    if (data.ParentRecord != nullptr) {
      // CollectProperties gets a bare pointer and no length, so the vector must have its full size
      // first. The parent's PropertyCount already includes what the parent inherited.
      inherited.resize(static_cast<std::size_t>(ReadClassData(data.ParentRecord).PropertyCount));
      if (!inherited.empty()) CollectProperties(data.ParentRecord, inherited.data());
    }
    // Equality is allowed: a class such as TGraphicControl adds no property and keeps its parent's
    // count.
    ASSERT_GE(data.PropertyCount, static_cast<std::int16_t>(inherited.size()));
    // The index the next new property must carry. TBevel starts at 8, its six new properties take
    // 8 to 13, and next ends at 14, its PropertyCount.
    std::size_t next = inherited.size();
    std::set<std::uint16_t> republished;
    for (const PropertyRecord* property : OwnProperties(record)) {
      const std::uint16_t index = PropertyIndex(property);
      // An index below the inherited count marks a property published again. It must not move
      // next, as it takes no new slot.
      if (index < inherited.size()) {
        ASSERT_NE(inherited[index], nullptr);
        EXPECT_EQ(UpperAscii(std::string(PropertyName(property))), UpperAscii(std::string(PropertyName(inherited[index])))) << "index " << index;
        // insert reports false when this class has already stored a record for the same inherited
        // index.
        EXPECT_TRUE(republished.insert(index).second) << PropertyName(property) << " published twice";
      } else {
        EXPECT_EQ(index, next) << PropertyName(property);
        // Continues from the index found instead of counting up, so one gap gives one failure
        // here. For 8, 10, 11 only the 10 is reported.
        next = index + 1u;
      }
    }
    // Catches what the loop can't see, a table that ends too early: with a count of 14 and a last
    // index of 12, next stays at 13.
    EXPECT_EQ(next, static_cast<std::size_t>(data.PropertyCount));
  }
}

TEST(PublishedProperties, CollectPropertiesFillsEverySlotWithItsIndex) {
  for (const TypeInfoRecord* record : ClassRecords()) {
    SCOPED_TRACE(std::string(RecordName(record)));
    const std::int16_t count = ReadClassData(record).PropertyCount;
    // Checked before the cast below, which would turn a negative count into a huge size.
    ASSERT_GE(count, 0);
    // One element more than needed keeps the vector non-empty for a class without properties. The
    // null start values reveal slots that were not filled.
    std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(count) + 1, nullptr);
    if (count > 0) CollectProperties(record, slots.data());
    std::set<std::string> names;
    for (std::int16_t i = 0; i < count; ++i) {
      ASSERT_NE(slots[static_cast<std::size_t>(i)], nullptr) << "slot " << i;
      EXPECT_EQ(PropertyIndex(slots[static_cast<std::size_t>(i)]), i);
      // Compares names over the full list, so an inherited property that took a second slot in a
      // derived class fails here.
      EXPECT_TRUE(names.insert(UpperAscii(std::string(PropertyName(slots[static_cast<std::size_t>(i)])))).second)
          << PropertyName(slots[static_cast<std::size_t>(i)]) << " appears twice";
    }
    // Each index is carried by the class itself or an ancestor, never by a stranger.
    std::vector<bool> carried(static_cast<std::size_t>(count), false);
    for (const TypeInfoRecord* r : Chain(record))
      for (const PropertyRecord* property : OwnProperties(r)) {
        // Guards the write below, since operator[] of a vector doesn't check its index.
        ASSERT_LT(PropertyIndex(property), count) << RecordName(r) << "." << PropertyName(property);
        carried[PropertyIndex(property)] = true;
      }
    EXPECT_TRUE(std::all_of(carried.begin(), carried.end(), [](bool c) { return c; }));
  }
}

// ---------------------------------------------------------------------------------------------

TEST(Catalog, HasItsEntriesWithTheFourWithoutRecord) {
  const std::vector<CatalogEntry>& catalog = TypeCatalog();
  EXPECT_EQ(catalog.size(), 194u);
  std::vector<std::string_view> without;
  std::set<std::string> names;
  for (const CatalogEntry& entry : catalog) {
    EXPECT_TRUE(names.insert(UpperAscii(std::string(entry.Name))).second) << entry.Name << " is listed twice, ignoring case";
    // Such an entry has a name only, so there is no record name to compare it with.
    if (entry.Record == nullptr)
      without.push_back(entry.Name);
    else
      EXPECT_EQ(RecordName(entry.Record), entry.Name);
  }
  EXPECT_EQ(without, (std::vector<std::string_view>{"TMemoStrings", "TMessageForm", "TPopupList", "TRect"}));
}

TEST(Catalog, EntriesOfEachKindInRegistrationOrder) {
  // The lists follow the catalog's order, not the alphabet: TFileEditStyle comes after
  // TWindowState. A new type belongs where its registration puts it.
  const std::map<std::uint8_t, std::vector<std::string_view>> expected = {
      {tkInteger,
       {"Byte", "Cardinal", "Integer", "Longint", "TColor", "TCursor", "THelpContext", "TModalResult", "TScrollBarInc",
        "TShortCut", "TTabOrder", "TWidth", "Word"}},
      {tkChar, {"Char"}},
      {tkEnumeration,
       {"Boolean", "TAlign", "TAlignment", "TBevelShape", "TBevelStyle", "TBorderStyle", "TBrushStyle", "TCloseAction",
        "TDragMode", "TDragState", "TDrawingStyle", "TFontDialogDevice", "TFontPitch", "TFormBorderStyle",
        "TFormStyle", "THeaderSectionStyle", "TImageType", "TLeftRight", "TMenuBreak", "TMouseButton", "TMPBtnType",
        "TMPDeviceTypes", "TPenMode", "TPenStyle", "TPopupAlignment", "TPosition", "TPrintScale", "TScrollBarKind",
        "TScrollCode", "TScrollStyle", "TShapeType", "TStatusPanelBevel", "TStatusPanelStyle", "TTabStyle",
        "TWindowState", "TPrintRange", "TFileEditStyle"}},
      {tkString, {"TFontName"}},
      {tkSet,
       {"TBorderIcons", "TButtonSet", "TFindOptions", "TFontDialogOptions", "TFontStyles", "TGridDrawState",
        "TGridOptions", "TShiftState", "TPrintDialogOptions", "TOpenOptions"}},
      {tkMethod,
       {"EMPNotify", "EMPPostNotify", "TCloseEvent", "TCloseQueryEvent", "TDragDropEvent", "TDragOverEvent",
        "TDrawCellEvent", "TDrawTabEvent", "TEndDragEvent", "TFDApplyEvent", "TGetEditEvent", "TKeyEvent",
        "TKeyPressEvent", "TMeasureTabEvent", "TMouseEvent", "TMouseMoveEvent", "TMovedEvent", "TNotifyEvent",
        "TRichEditProtectChange", "TRichEditResizeEvent", "TRichEditSaveClipboard", "TScrollEvent", "TSectionEvent",
        "TSelectCellEvent", "TSetEditEvent", "TStartDragEvent", "TTabChangeEvent"}},
      {tkLString, {"string", "TCaption", "TComponentName"}},
  };
  std::map<std::uint8_t, std::vector<std::string_view>> actual;
  for (const CatalogEntry& entry : TypeCatalog())
    if (entry.Record != nullptr) actual[RecordKind(entry.Record)].push_back(entry.Name);

  // Classes are checked by number alone. The 98 here and the 92 names above make up the 190
  // entries that have a record. The kind is then erased so that the last loop doesn't report it as
  // unexpected.
  ASSERT_EQ(actual[tkClass].size(), 98u);
  actual.erase(tkClass);
  // operator[] creates an empty list for a kind that is absent, which then fails the comparison.
  // The cast to int prints the kind as a number instead of a character.
  for (const auto& [kind, names] : expected) EXPECT_EQ(actual[kind], names) << "kind " << int(kind);
  for (const auto& [kind, names] : actual)
    EXPECT_TRUE(expected.count(kind)) << "unexpected kind " << int(kind) << ", first entry " << names.front();
}

TEST(Catalog, TypeListOrderIgnoresCase) {
  std::vector<std::string_view> names;
  for (const CatalogEntry& entry : SortedCatalog()) names.push_back(entry.Name);
  // The 194 entries less the four without a record. It must hold before the iterator arithmetic on
  // the first and last four names.
  ASSERT_EQ(names.size(), 190u);
  EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.begin() + 4),
            (std::vector<std::string_view>{"Boolean", "Byte", "Cardinal", "Char"}));
  EXPECT_EQ(std::vector<std::string_view>(names.end() - 4, names.end()),
            (std::vector<std::string_view>{"TWinControl", "TWindowState", "TWriter", "Word"}));
  // The telling case for the order: by character codes the small "s" would put this name behind
  // "Word", while ignoring case it falls between L and T.
  const auto string = std::find(names.begin(), names.end(), "string");
  ASSERT_NE(string, names.end());
  ASSERT_NE(string, names.begin());
  ASSERT_NE(string + 1, names.end());
  EXPECT_EQ(*(string - 1), "Longint");
  EXPECT_EQ(*(string + 1), "TAlign");
}

// ---------------------------------------------------------------------------------------------

TEST(Descriptions, TStringGridWithItsAncestorsIsTheLongestAlone) {
  std::size_t longest = 0;
  std::vector<std::string_view> longestNames;
  for (const CatalogEntry& entry : SortedCatalog()) {
    const std::size_t lines = DescriptionLength(entry);
    // A new maximum discards the names collected so far, and the next line then adds the current
    // one as well as later ties. Lengths 5, 9, 9 leave the two names with 9.
    if (lines > longest) longest = lines, longestNames.clear();
    if (lines == longest) longestNames.push_back(entry.Name);
  }
  EXPECT_EQ(longest, 195u);
  EXPECT_EQ(longestNames, std::vector<std::string_view>{"TStringGrid"});
}

}  // namespace
