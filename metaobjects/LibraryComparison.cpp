// SPDX-License-Identifier: MIT
#include "LibraryComparison.h"

#include "ComparisonSteps.h"
#include "Describer.h"
#include "PlatformEnumerations.h"
#include "TextRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

using comparison::ChangeList;

namespace {

// Enums and flags form one family here, so CompareTypes compares an enum that became flags key by
// key instead of reporting a changed kind.
bool IsEnumerator(std::uint8_t kind) { return kind == tkEnumerator || kind == tkFlags; }

// The same 32 bits read three ways: -1 gives "0xffffffff" in hexadecimal, "4294967295" as unsigned
// and "-1" as signed.
std::string KeyValueText(std::int32_t value, bool hexadecimal, bool isUnsigned) {
  if (hexadecimal) {
    // The longest text is "0x" with eight digits and the terminator, 11 characters, so snprintf
    // never cuts it.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<std::uint32_t>(value));
    return text;
  }
  return isUnsigned ? std::to_string(static_cast<std::uint32_t>(value)) : std::to_string(value);
}

// Keys are matched by name, so a mere reordering gives no change. Removed and changed keys come
// first, in the older enum's order, then added keys in the newer one's. Each value is written with
// the signedness of its own side.
void CompareKeys(const EnumeratorData& older, const EnumeratorData& newer, bool hexadecimal, ChangeList& changes) {
  std::map<std::string_view, std::int32_t> newKeys;
  // emplace keeps the first value if a name repeats. The map holds views, so the key names must
  // outlive the callback.
  ForEachKey(newer, [&](const EnumeratorKey& key) { newKeys.emplace(key.Key, key.Value); });
  std::map<std::string_view, std::int32_t> oldKeys;
  ForEachKey(older, [&](const EnumeratorKey& key) {
    oldKeys.emplace(key.Key, key.Value);
    const auto found = newKeys.find(key.Key);
    const std::string oldValue = KeyValueText(key.Value, hexadecimal, older.Unsigned);
    if (found == newKeys.end())
      changes.Add(ChangeRow::KeyRemoved, "Key", key.Key, oldValue, {});
    else if (found->second != key.Value)
      changes.Add(ChangeRow::KeyValueChanged, "Key", key.Key, oldValue,
                  KeyValueText(found->second, hexadecimal, newer.Unsigned));
  });
  ForEachKey(newer, [&](const EnumeratorKey& key) {
    if (!oldKeys.contains(key.Key))
      changes.Add(ChangeRow::KeyAdded, "Key", key.Key, {}, KeyValueText(key.Value, hexadecimal, newer.Unsigned));
  });
}

void CompareEnumerators(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  const EnumeratorData oldData = ReadEnumeratorData(older), newData = ReadEnumeratorData(newer);
  const bool oldFlags = RecordKind(older) == tkFlags, newFlags = RecordKind(newer) == tkFlags;
  if (oldFlags != newFlags)
    changes.Add(ChangeRow::EnumFlagsChanged, "Declaration", {}, oldFlags ? "flags" : "enum", newFlags ? "flags" : "enum");
  if (oldData.Scoped != newData.Scoped)
    changes.Add(ChangeRow::EnumScopeChanged, "Declaration", {}, oldData.Scoped ? "enum class" : "enum",
                newData.Scoped ? "enum class" : "enum");
  // Hexadecimal on both sides as soon as one of them is flags, so that the old and new values of a
  // row are written in the same base.
  CompareKeys(oldData, newData, oldFlags || newFlags, changes);
}

// The listed value types are Qt's built-in ones, whose sizes Qt's ABI fixes for each word size:
// sizes that differ tell that one side is 32-bit, the smaller one. A size of 0 is not known.
void CompareValueTypes(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  const std::int32_t oldSize = ReadValueTypeSize(older), newSize = ReadValueTypeSize(newer);
  if (oldSize == newSize || oldSize == 0 || newSize == 0) return;
  // Marks the smaller size: 4 against 8 gives "4 on 32-bit" and "8". Equal sizes have already
  // returned above.
  const auto side = [](std::int32_t size, std::int32_t other) {
    return std::to_string(size) + (size < other ? " on 32-bit" : "");
  };
  changes.Add(ChangeRow::ValueTypeSizeWordSize, "Size", {}, side(oldSize, newSize), side(newSize, oldSize));
}

// A description line cut at its label: "Property Top" and "Integer".
struct DescriptionLine {
  std::string Label, Value;
  // Orders by Label, then Value, which lets CompareDescriptions use whole lines as map keys.
  auto operator<=>(const DescriptionLine&) const = default;
};

// Sets IncludeAncestors for its lifetime, and back on every way out.
class AncestorsLeftOut {
 public:
  AncestorsLeftOut() : before_(std::exchange(IncludeAncestors, false)) {}
  ~AncestorsLeftOut() { IncludeAncestors = before_; }
  AncestorsLeftOut(const AncestorsLeftOut&) = delete;
  AncestorsLeftOut& operator=(const AncestorsLeftOut&) = delete;

 private:
  bool before_;
};

// Runs the describer and collects its output. The callback captures nothing and reaches `lines`
// through the context pointer, so DescribeType must get `&lines` as its last argument.
std::vector<DescriptionLine> DescriptionLines(const TypeInfoRecord* record) {
  std::vector<DescriptionLine> lines;
  // Has to stand before the DescribeType call, and stays in force until the function returns or
  // throws.
  const AncestorsLeftOut leftOut;  // a parent's lines are its own type's
  DescribeType(0, RecordName(record), record, [](void* context, std::string_view line) {
    auto& into = *static_cast<std::vector<DescriptionLine>*>(context);
    // Cuts at the first ": ", so a value may itself contain one. Lines without it, such as bare
    // headings, are dropped and take no part in the comparison.
    const std::size_t colon = line.find(": ");
    if (line.empty() || colon == std::string_view::npos) return;
    std::string_view value = line.substr(colon + 2);
    // For a value that is all blanks the search returns npos; min turns that into the whole
    // length, since remove_prefix must not go past the end.
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    into.push_back({std::string(line.substr(0, colon)), std::string(value)});
  }, &lines);
  if (!lines.empty()) lines.erase(lines.begin());  // the name, which both sides share
  return lines;
}

// Types without meta-objects, as their descriptions differ: each line that one side has more
// often than the other.
void CompareDescriptions(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes) {
  // A multiset difference: each line uses up one matching occurrence on the other side and is
  // reported once none is left. With a line three times in the older and once in the newer, the
  // count goes 1, 0, -1 and two rows are removed. A changed value therefore shows as one line
  // removed and one added.
  const std::vector<DescriptionLine> oldLines = DescriptionLines(older), newLines = DescriptionLines(newer);
  std::map<DescriptionLine, int> oldCount, newCount;
  for (const DescriptionLine& line : oldLines) ++oldCount[line];
  for (const DescriptionLine& line : newLines) ++newCount[line];
  for (const DescriptionLine& line : oldLines)
    if (newCount[line]-- <= 0) changes.Add(ChangeRow::LineRemoved, line.Label, {}, line.Value, {});
  // Counts down oldCount, which the loop above leaves untouched, so the two passes do not disturb
  // each other.
  for (const DescriptionLine& line : newLines)
    if (oldCount[line]-- <= 0) changes.Add(ChangeRow::LineAdded, line.Label, {}, {}, line.Value);
}

// The kind's name goes into Old for a removed type and into New for an added one; the other side
// stays empty.
std::vector<MemberChange> WholeType(ChangeRow row, const TypeInfoRecord* record) {
  const std::string_view kind = TypeKindName(RecordKind(record));
  return {{row, "Type", {}, row == ChangeRow::TypeRemoved ? std::string(kind) : std::string(),
           row == ChangeRow::TypeAdded ? std::string(kind) : std::string()}};
}

}  // namespace

bool LibraryComparison::AnyIncompatible() const {
  return std::ranges::any_of(Types, [](const TypeChanges& type) {
    return std::ranges::any_of(type.Changes, [](const MemberChange& change) { return VerdictOf(change.Row).Incompatible; });
  });
}

// The order of the branches matters: enumerators come first, because an enum and flags differ in
// kind, and past the second test both kinds are equal, so checking oldKind is enough. A class with
// metadata on only one side falls through to the descriptions. An empty result means no change.
std::vector<MemberChange> CompareTypes(const TypeInfoRecord* older, const TypeInfoRecord* newer) {
  ChangeList changes;
  const std::uint8_t oldKind = RecordKind(older), newKind = RecordKind(newer);
  if (IsEnumerator(oldKind) && IsEnumerator(newKind)) {
    CompareEnumerators(older, newer, changes);
  } else if (oldKind != newKind) {
    changes.Add(ChangeRow::KindChanged, "Kind", {}, TypeKindName(oldKind), TypeKindName(newKind));
  } else if (oldKind == tkClass && HasMetaData(older) && HasMetaData(newer)) {
    comparison::CompareMetaClasses(older, newer, changes);
  } else if (oldKind == tkNamespace) {
    comparison::CompareEnumeratorLists(ReadNamespaceData(older).Enumerators, ReadNamespaceData(newer).Enumerators,
                                       changes);
  } else if (oldKind == tkValueType) {
    CompareValueTypes(older, newer, changes);
  } else {
    CompareDescriptions(older, newer, changes);
  }
  return changes.Take();
}

// Walks both lists in step like a merge, so each must be sorted as CompareTextAscii orders names.
// With A, B in the older and B, C in the newer, A is removed, B compared and C added.
LibraryComparison CompareTypeLists(std::span<const CatalogEntry> older, std::span<const CatalogEntry> newer,
                                   ListedTypes own) {
  LibraryComparison comparison;
  // Filters only additions and removals; a type found in both lists is compared whatever its kind.
  const auto listsOwn = [own](const TypeInfoRecord* record) {
    const std::uint8_t kind = RecordKind(record);
    return own == ListedTypes::All || kind == tkClass || kind == tkNamespace || IsEnumerator(kind);
  };
  std::size_t i = 0, j = 0;
  // Past the names after the first that compare equal to it.
  auto next = [](std::span<const CatalogEntry> list, std::size_t at) {
    // Moves on by at least one entry, which guarantees that the loop below ends.
    std::size_t after = at + 1;
    while (after < list.size() && CompareTextAscii(list[after].Name, list[at].Name) == 0) ++after;
    return after;
  };
  while (i < older.size() || j < newer.size()) {
    // A list that has run out counts as the greater one, so its index is never used; the loop
    // condition ensures that the other still has an entry.
    const int order = i == older.size()   ? 1
                      : j == newer.size() ? -1
                                          : CompareTextAscii(older[i].Name, newer[j].Name);
    if (order < 0) {
      if (listsOwn(older[i].Record))
          comparison.Types.push_back({std::string(older[i].Name), TypeChangeKind::Removed,
                                    WholeType(ChangeRow::TypeRemoved, older[i].Record)});
      // Outside the condition above: an entry that is not the list's own must be passed too, or
      // the loop would stay on it.
      i = next(older, i);
    } else if (order > 0) {
      if (listsOwn(newer[j].Record))
          comparison.Types.push_back({std::string(newer[j].Name), TypeChangeKind::Added,
                                    WholeType(ChangeRow::TypeAdded, newer[j].Record)});
      j = next(newer, j);
    } else {
      // Names that differ only in case meet here as well, and the change is listed under the newer
      // spelling.
      std::vector<MemberChange> changes = CompareTypes(older[i].Record, newer[j].Record);
      if (!changes.empty())
        comparison.Types.push_back({std::string(newer[j].Name), TypeChangeKind::Changed, std::move(changes)});
      i = next(older, i);
      j = next(newer, j);
    }
  }
  return comparison;
}

std::string ChangeLine(const MemberChange& change) {
  const ChangeVerdict& verdict = VerdictOf(change.Row);
  // Braces make a string of these two characters; parentheses would select the constructor taking
  // a count and a fill character.
  std::string line{static_cast<char>(verdict.Mark), ' '};
  line += change.MemberKind;
  if (!change.Member.empty()) line += ' ' + change.Member;
  // The mark of the row's verdict decides which values are shown: the new one for an addition, the
  // old one for a removal, otherwise both, as in "Key Red: 1 -> 2".
  const std::string value = verdict.Mark == ChangeMark::Added     ? change.New
                            : verdict.Mark == ChangeMark::Removed ? change.Old
                                                                  : change.Old + " -> " + change.New;
  if (!value.empty()) line += ": " + value;
  line += " (";
  line += VerdictWord(verdict.Incompatible);
  line += ')';
  return line;
}

std::string ComparisonText(const LibraryComparison& comparison) {
  std::string text;
  for (const TypeChanges& type : comparison.Types) {
    text += type.Name;
    text += '\n';
    for (const MemberChange& change : type.Changes) text += "  " + ChangeLine(change) + '\n';
  }
  return text;
}

int ComparisonStatus(const LibraryComparison& comparison) {
  // Relies on CompareTypeLists leaving out types without changes: an entry with an empty change
  // list would still give status 4.
  if (comparison.Empty()) return 0;
  return kChangedStatus | (comparison.AnyIncompatible() ? kIncompatibleStatus : 0);
}
