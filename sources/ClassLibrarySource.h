// SPDX-License-Identifier: MIT
// The class library as a library source: the catalog's names that have a record.
#pragma once

#include "CatalogEntry.h"
#include "LibrarySource.h"

#include <vector>

class ClassLibrarySource : public LibrarySource {
 public:
  std::string Title() const override { return "Class Library"; }
  std::size_t TypeCount() override { return List().size(); }
  std::string_view TypeName(std::size_t index) override { return List()[index].Name; }
  const TypeInfoRecord* TypeRecord(std::size_t index) override { return List()[index].Record; }

 private:
  const std::vector<CatalogEntry>& List();

  std::vector<CatalogEntry> sorted_;  // the catalog in type-list order, once asked
};
