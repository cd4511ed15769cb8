// SPDX-License-Identifier: MIT
#include "ComparisonJson.h"

#include <string>

namespace {

// Flattens a finished comparison into a single array: the loops in ComparisonJson walk the types
// and then their changes, and ChangeJson makes one object per change that repeats its type's name.
// VerdictOf, looked up by the change's row, supplies name, mark and verdict, and the mark also
// decides which side is null. Keys come out in the order they are assigned.
const char* TypeChangeWord(TypeChangeKind kind) {
  switch (kind) {
    case TypeChangeKind::Added: return "added";
    case TypeChangeKind::Removed: return "removed";
    case TypeChangeKind::Changed: break;
  }
  return "changed";
}

// A value a side does not have is null, so that an empty text stays a value.
nlohmann::ordered_json Value(const MemberChange& change, const std::string& value, ChangeMark without) {
  if (VerdictOf(change.Row).Mark == without) return nullptr;
  return value;
}

nlohmann::ordered_json ChangeJson(const TypeChanges& type, const MemberChange& change) {
  const ChangeVerdict& verdict = VerdictOf(change.Row);
  nlohmann::ordered_json json;
  json["type"] = type.Name;
  json["typeChange"] = TypeChangeWord(type.Kind);
  json["change"] = verdict.Name;
  // A one-character string, since the library would write a bare char as a number.
  json["mark"] = std::string(1, static_cast<char>(verdict.Mark));
  json["memberKind"] = change.MemberKind;
  json["member"] = change.Member.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(change.Member);
  json["old"] = Value(change, change.Old, ChangeMark::Added);
  json["new"] = Value(change, change.New, ChangeMark::Removed);
  json["verdict"] = VerdictWord(verdict.Incompatible);
  return json;
}

}  // namespace

nlohmann::ordered_json ComparisonJson(std::string_view oldTitle, std::string_view newTitle,
                                      const LibraryComparison& comparison) {
  nlohmann::ordered_json document;
  document["$schema"] = kComparisonSchema;
  document["old"] = oldTitle;
  document["new"] = newTitle;
  document["incompatible"] = comparison.AnyIncompatible();
  // An empty comparison gives [] and not null. No key may be added to the document while this
  // reference is in use: ordered_json keeps its members in a vector, which may move them.
  nlohmann::ordered_json& changes = document["changes"] = nlohmann::ordered_json::array();
  for (const TypeChanges& type : comparison.Types)
    for (const MemberChange& change : type.Changes) changes.push_back(ChangeJson(type, change));
  return document;
}
