// SPDX-License-Identifier: MIT
// The steps of a comparison that the type kinds share: where changes are gathered, and how a
// member is named.
#pragma once

#include "LibraryComparison.h"
#include "TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace comparison {

class ChangeList {
 public:
  void Add(ChangeRow row, std::string_view memberKind, std::string_view member, std::string_view oldValue,
           std::string_view newValue) {
    changes_.push_back({row, std::string(memberKind), std::string(member), std::string(oldValue), std::string(newValue)});
  }
  std::vector<MemberChange> Take() { return std::move(changes_); }

 private:
  std::vector<MemberChange> changes_;
};

// The ancestors of a class that have meta-objects, nearest first.
std::vector<const TypeInfoRecord*> MetaAncestors(const TypeInfoRecord* classRecord);
// A member's revision as a change names it: "revision 1.2", or "no revision" for 0.
std::string RevisionWords(std::uint16_t revision);

// A meta-object class's superclass, own properties, enumerators, class info and methods.
void CompareMetaClasses(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes);
// A meta-object class's own signals, slots, invokables and constructors.
void CompareMethods(const TypeInfoRecord* older, const TypeInfoRecord* newer, ChangeList& changes);
// The enumerators a class or namespace declares, by name.
void CompareEnumeratorLists(const EnumeratorList& older, const EnumeratorList& newer, ChangeList& changes);

}  // namespace comparison
