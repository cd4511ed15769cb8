// SPDX-License-Identifier: MIT
// The reverse look-up: which types' records refer to a type, and how. A description says what a
// type uses; this answers who uses it ("who publishes a TFont?"). The window and the tool share it.
#pragma once

#include "CatalogEntry.h"

#include <span>
#include <string_view>
#include <vector>

struct TypeUse {
  std::string_view User;    // the entry whose record refers to the type
  std::string_view How;     // "property", "parent", "element type", "base", "parameter", "result type";
                            // for Qt's meta-objects also "enumerator", "method", "scope"
  std::string_view Member;  // the property's or parameter's name; empty for the others
};

// Every reference to a type named `name` (ignoring the case of A to Z) in the records of
// `entries`, in their order; within one record in the order its description reads: properties
// by index, parent; element type; base; parameters, result type. A class counts every property
// it publishes, inherited ones included; an enumeration is not the base of itself. A Qt class
// counts, after its parent, the enumerators of its chain and each method whose parameters or
// result name the type as a whole name, through a pointer, reference, const or inside any
// template too (once per method, its ancestors' included), and so its properties' declared
// types; an enumerator uses its scope. A flags type is also found by the name of its enum
// ("Qt::AlignmentFlag"), and when that enum is no type of its own both names give one answer.
std::vector<TypeUse> TypeUses(std::span<const CatalogEntry> entries, std::string_view name);
