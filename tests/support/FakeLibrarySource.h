// SPDX-License-Identifier: MIT
// A library source made up by a test: the names it is given, each bound to a record of another
// library, in the type-list order, and the notices it is to give once.
#pragma once

#include "CatalogEntry.h"
#include "LibrarySource.h"
#include "TextRules.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class FakeLibrarySource : public LibrarySource {
 public:
  FakeLibrarySource(std::string title, std::vector<CatalogEntry> entries, std::vector<std::string> notices = {})
      : title_(std::move(title)), entries_(std::move(entries)), notices_(std::move(notices)) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const CatalogEntry& a, const CatalogEntry& b) { return CompareTextAscii(a.Name, b.Name) < 0; });
  }

  std::string Title() const override { return title_; }
  std::size_t TypeCount() override { return entries_.size(); }
  std::string_view TypeName(std::size_t index) override { return entries_[index].Name; }
  const TypeInfoRecord* TypeRecord(std::size_t index) override { return entries_[index].Record; }
  std::vector<std::string> TakeNotices() override { return std::exchange(notices_, {}); }

 private:
  std::string title_;
  std::vector<CatalogEntry> entries_;
  std::vector<std::string> notices_;
};
