// SPDX-License-Identifier: MIT
// A library as the programs show it: its title, its type list, the record of a listed name
// when asked, what the user is to be told about it, where an ancestor it names is shown, and
// the types its JSON document holds. Every library is one of these; the programs and the tests
// hold a list of them (LibrarySources.h) and never ask which kind a library is.
#pragma once

#include "CatalogEntry.h"
#include "TypeInfo.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LibrarySource {
 public:
  virtual ~LibrarySource() = default;

  // How menus and messages call the library.
  virtual std::string Title() const = 0;
  // The type list: `TypeCount()` names in the type-list order, A to Z ignoring case, names
  // that compare equal in the order they were listed.
  virtual std::size_t TypeCount() = 0;
  virtual std::string_view TypeName(std::size_t index) = 0;
  // The record listed name `index` is described by; it lives as long as the source.
  virtual const TypeInfoRecord* TypeRecord(std::size_t index) = 0;
  // What the user is to be told once about the library (a module that could not be read);
  // empty from the second call on.
  virtual std::vector<std::string> TakeNotices() { return {}; }
  // The library that shows an ancestor this one names but does not list; nullptr for none.
  virtual LibrarySource* AncestorLibrary() { return nullptr; }
  // Whether its descriptions name Qt's types (scoped names, templates), which a double-clicked
  // word is read for.
  virtual bool NamesQtTypes() const { return false; }
  // The records its JSON document holds, in type-list order: each record once, however many
  // names list it.
  virtual std::vector<const TypeInfoRecord*> DocumentRecords();
  // What a comparison says of listed name `index`: its mark ("added", "removed", "changed")
  // and the change lines its description starts with; nothing for a library of its own.
  virtual std::string_view TypeMark(std::size_t) { return {}; }
  virtual std::vector<std::string> LinesBefore(std::size_t) { return {}; }

  // The first listed name equal to `name` ignoring case, by its index, found by halving the
  // list; TypeCount() when none is.
  std::size_t Find(std::string_view name);
  // The record of the first listed name equal to `name` ignoring case; nullptr for none.
  const TypeInfoRecord* RecordOf(std::string_view name);
  // Every listed name with its record, for what reads the whole list.
  std::vector<CatalogEntry> Entries();
};
