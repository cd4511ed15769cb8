// SPDX-License-Identifier: MIT
// Records and a type list built from a list of meta-objects, wherever the list comes from: Qt's
// modules, or a Qt library or plugin the user opened. One builder serves every such library.
#pragma once

#include "CatalogEntry.h"
#include "MetaObjectModel.h"
#include "TypeInfoBuilder.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct MetaObjectLibrary {
  TypeInfoBlock Types;
  // Each listed meta-object by its class name, each enumerator and flags type it declares by
  // its qualified name ("QSizePolicy::Policy"), a flags type also by its enum's name
  // ("Qt::AlignmentFlag"), and the built-in value types their members use ("QSize", "uint"),
  // A to Z ignoring case. Points into Types and OtherNames.
  std::vector<CatalogEntry> Catalog;
  std::deque<std::string> OtherNames;  // entry names that are not their record's name
};

// Builds the records of the listed meta-objects, of everything they declare and of the types
// their members use. The ancestors get records, so a description can follow the chain, but no
// entry. A second meta-object of a name already listed is left out. An enum is unsigned where
// its own model says so, or where a member's meta type of it does.
MetaObjectLibrary BuildMetaObjectLibrary(const MetaObjectList& list);

// The same library with its records built when a name is asked: the type list comes from the
// declarations alone. The first name asked builds its records and those they refer to; a name
// outside them builds every other record at once. A record lives as long as this, and a name
// has one record for the run.
class MetaObjectRecords {
 public:
  // Declares and resolves every record without building one: a list whose records cannot be
  // built is a TypeInfoError here, never when a name is asked.
  explicit MetaObjectRecords(const MetaObjectList& list);
  ~MetaObjectRecords();
  MetaObjectRecords(const MetaObjectRecords&) = delete;
  MetaObjectRecords& operator=(const MetaObjectRecords&) = delete;

  // The type list of BuildMetaObjectLibrary's catalog, name by name.
  std::size_t TypeCount() const { return names_.size(); }
  std::string_view TypeName(std::size_t index) const { return names_.at(index).Name; }
  const TypeInfoRecord* TypeRecord(std::size_t index);

  struct ListedName {
    std::string_view Name, Record;  // a flags type's other name is not its record's
  };

 private:
  class Declarations;
  std::unique_ptr<Declarations> declarations_;
  std::deque<std::string> otherNames_;
  std::vector<ListedName> names_;
  std::deque<TypeInfoBlock> blocks_;
  std::unordered_map<std::string_view, const TypeInfoRecord*> built_;  // by record name
};
