// SPDX-License-Identifier: MIT
// What changed between two builds of a library: the types of two type lists matched by name,
// their members by name and signature (never by place), each change given its row of the
// verdict table. Works on any library's records, as the describer reads them.
#pragma once

#include "CatalogEntry.h"
#include "ChangeVerdicts.h"

#include <span>
#include <string>
#include <vector>

struct MemberChange {
  ChangeRow Row;
  std::string MemberKind;  // the description's label of the member: "Property", "Signal", "Key"
  std::string Member;      // the member as the description names it; empty for the type itself
  std::string Old, New;    // the old and new values the row is about; empty where a side has none
};

enum class TypeChangeKind { Added, Removed, Changed };

struct TypeChanges {
  std::string Name;
  TypeChangeKind Kind = TypeChangeKind::Changed;
  std::vector<MemberChange> Changes;  // in the order of the description
};

struct LibraryComparison {
  std::vector<TypeChanges> Types;  // the changed types in type-list order

  bool Empty() const { return Types.empty(); }
  bool AnyIncompatible() const;
};

// Which types of a list are its own: in a Qt-made list the built-in types its members use (int,
// QString, QSize) come and go with the members, so only its meta-object types are added or
// removed; every type of another list is its own.
enum class ListedTypes { All, MetaObjectTypes };

// Compares two type lists, each in type-list order. A name listed in both is the same type;
// only the first of names that compare equal ignoring case counts.
LibraryComparison CompareTypeLists(std::span<const CatalogEntry> older, std::span<const CatalogEntry> newer,
                                   ListedTypes own = ListedTypes::All);
// The changes of one type found in both lists.
std::vector<MemberChange> CompareTypes(const TypeInfoRecord* older, const TypeInfoRecord* newer);

// One change as a line of the text: its mark, the member and its values, the verdict.
std::string ChangeLine(const MemberChange& change);
// The text of a comparison: per changed type its name, then its change lines indented by two
// blanks. Nothing for no change.
std::string ComparisonText(const LibraryComparison& comparison);

// What the comparison's exit status says: 0 no change, 4 changes all compatible, 12 (4 and 8)
// at least one incompatible change, as ABI checkers give it.
inline constexpr int kChangedStatus = 4;
inline constexpr int kIncompatibleStatus = 8;
int ComparisonStatus(const LibraryComparison& comparison);
