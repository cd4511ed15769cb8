// SPDX-License-Identifier: MIT
// The long form of the type list: each type with its kind, and a class with its unit.
#pragma once

#include "CatalogEntry.h"

#include <span>
#include <string>
#include <string_view>

// One line per entry with a record, in the order given: name, kind and (classes and namespaces
// only) unit, tab-separated; each name and unit as `field` writes it, where it is given (a
// program escapes the control characters of names from outside, so none splits a line).
std::string LongTypeList(std::span<const CatalogEntry> entries, std::string (*field)(std::string_view) = nullptr);
