// One entry of a library's type list: a name bound to its record.
#pragma once

#include "TypeInfo.h"

#include <string_view>

struct CatalogEntry {
  std::string_view Name;
  const TypeInfoRecord* Record;  // nullptr: the type has no record and is never listed
};
