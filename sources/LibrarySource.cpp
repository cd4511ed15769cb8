// SPDX-License-Identifier: MIT
#include "LibrarySource.h"

#include "TextRules.h"

#include <unordered_set>

// Answers by-name and whole-list questions through the virtual TypeCount, TypeName and TypeRecord
// alone, so they hold for every kind of library.
std::vector<const TypeInfoRecord*> LibrarySource::DocumentRecords() {
  std::vector<const TypeInfoRecord*> records;
  std::unordered_set<const TypeInfoRecord*> taken;
  for (std::size_t i = 0, count = TypeCount(); i < count; ++i) {
    const TypeInfoRecord* record = TypeRecord(i);
    // insert tells whether the record is new: of two names sharing one, the first sets its place.
    if (record != nullptr && taken.insert(record).second) records.push_back(record);
  }
  return records;
}

std::size_t LibrarySource::Find(std::string_view name) {
  return FindListedName(TypeCount(), name, [this](std::size_t i) { return TypeName(i); });
}

const TypeInfoRecord* LibrarySource::RecordOf(std::string_view name) {
  const std::size_t at = Find(name);
  // A miss gives TypeCount(), one past the last index, so it must not reach TypeRecord.
  return at < TypeCount() ? TypeRecord(at) : nullptr;
}

std::vector<CatalogEntry> LibrarySource::Entries() {
  std::vector<CatalogEntry> entries;
  entries.reserve(TypeCount());
  for (std::size_t i = 0, count = TypeCount(); i < count; ++i) entries.push_back({TypeName(i), TypeRecord(i)});
  return entries;
}
