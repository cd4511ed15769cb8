// SPDX-License-Identifier: MIT
// The type list a window shows: a library's entries in the type-list order (A to Z ignoring
// case), a look-up by name, and the filter that narrows what is shown to the names containing a
// text, both by the A-to-Z case rule.
#pragma once

#include "CatalogEntry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TypeList {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t Count() const { return entries_.size(); }
  const CatalogEntry& At(std::size_t index) const { return entries_[index]; }
  const std::vector<CatalogEntry>& Entries() const { return entries_; }

  void Clear() { entries_.clear(); }
  // Where an entry named `name` goes: behind every entry whose name compares equal or less.
  std::size_t PlaceOf(std::string_view name) const;
  // Inserts the entry at its place; returns its index.
  std::size_t Add(CatalogEntry entry);

  // The first entry whose name equals `name` ignoring case, found by halving; kNone for none.
  std::size_t Find(std::string_view name) const;

  // Narrows what the list shows to the names that contain `text` ignoring case; an empty text
  // shows every name.
  void SetFilter(std::string_view text);
  const std::string& Filter() const { return filter_; }
  bool Shows(std::size_t index) const;

 private:
  std::vector<CatalogEntry> entries_;
  std::string filter_;         // as given
  std::string loweredFilter_;  // as the search reads it
};
