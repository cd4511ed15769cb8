// SPDX-License-Identifier: MIT
// One entry of a library's type catalog: the name a type is listed and described under, bound to
// its record. Shared by every library of records and by what reads a catalog.
#pragma once

#include "TypeInfo.h"

#include <string_view>

struct CatalogEntry {
  std::string_view Name;
  const TypeInfoRecord* Record;  // nullptr: the type has no record and is never listed
};
