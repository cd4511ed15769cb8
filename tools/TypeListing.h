// SPDX-License-Identifier: MIT
// The long form of the type list: each type with its kind, and a class with its unit.
#pragma once

#include "CatalogEntry.h"

#include <span>
#include <string>

// One line per entry with a record, in the order given: name, kind and (classes and namespaces
// only) unit, tab-separated.
std::string LongTypeList(std::span<const CatalogEntry> entries);
