// SPDX-License-Identifier: MIT
// The catalog: the fixed sequence of type names the browser offers, in registration order,
// each bound to its record (or to none).
#pragma once

#include "CatalogEntry.h"

#include <vector>

// All entries in registration order. Binding happens on the first call; a name that should
// have a record and has none fails with a TypeInfoError that names it.
const std::vector<CatalogEntry>& TypeCatalog();

// The names of the entries that have a record, in type-list order: alphabetical, ignoring the
// case of the letters A to Z.
std::vector<CatalogEntry> SortedCatalog();
