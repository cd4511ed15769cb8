// SPDX-License-Identifier: MIT
#include "TypeList.h"

#include "TextRules.h"
#include "TextSearch.h"

std::size_t TypeList::PlaceOf(std::string_view name) const {
  return TypeListPlace(entries_.size(), name, [this](std::size_t i) { return entries_[i].Name; });
}

std::size_t TypeList::Add(CatalogEntry entry) {
  const std::size_t place = PlaceOf(entry.Name);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(place), entry);
  return place;
}

std::size_t TypeList::Find(std::string_view name) const {
  const std::size_t at = FindListedName(entries_.size(), name, [this](std::size_t i) { return entries_[i].Name; });
  return at < entries_.size() ? at : kNone;
}

void TypeList::SetFilter(std::string_view text) {
  filter_.assign(text);
  loweredFilter_ = LowerAscii(filter_);
}

bool TypeList::Shows(std::size_t index) const {
  return filter_.empty() || FindSubstringLowered(loweredFilter_, entries_[index].Name) != kNotFound;
}
