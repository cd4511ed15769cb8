// SPDX-License-Identifier: MIT
// Records and a type list built from a list of meta-objects, wherever the list comes from: Qt's
// modules, or a Qt library or plugin the user opened. One builder serves every such library.
#pragma once

#include "CatalogEntry.h"
#include "MetaObjectModel.h"
#include "TypeInfoBuilder.h"

#include <deque>
#include <string>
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
