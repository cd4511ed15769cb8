// SPDX-License-Identifier: MIT
#include "ComparisonSource.h"

#include <utility>

ComparisonSource::ComparisonSource(std::shared_ptr<LibrarySource> older, std::shared_ptr<LibrarySource> newer)
    : older_(std::move(older)), newer_(std::move(newer)) {
  const std::vector<CatalogEntry> oldEntries = older_->Entries(), newEntries = newer_->Entries();
  const ListedTypes own =
      older_->NamesQtTypes() && newer_->NamesQtTypes() ? ListedTypes::MetaObjectTypes : ListedTypes::All;
  for (TypeChanges& type : CompareTypeLists(oldEntries, newEntries, own).Types) {
    LibrarySource& from = type.Kind == TypeChangeKind::Removed ? *older_ : *newer_;
    const TypeInfoRecord* record = from.RecordOf(type.Name);
    types_.push_back({std::move(type), record});
  }
}

std::string ComparisonSource::Title() const { return newer_->Title() + " compared with " + older_->Title(); }

std::string_view ComparisonSource::TypeMark(std::size_t index) {
  if (index >= types_.size()) return {};
  switch (types_[index].Changes.Kind) {
    case TypeChangeKind::Added: return "added";
    case TypeChangeKind::Removed: return "removed";
    case TypeChangeKind::Changed: break;
  }
  return "changed";
}

std::vector<std::string> ComparisonSource::LinesBefore(std::size_t index) {
  std::vector<std::string> lines;
  if (index >= types_.size()) return lines;
  for (const MemberChange& change : types_[index].Changes.Changes) lines.push_back(ChangeLine(change));
  lines.emplace_back();  // a blank line before the description
  return lines;
}
