// SPDX-License-Identifier: MIT
// What the Qt library knows of Qt's modules beyond their files: which enums of Core, Gui and
// Widgets of the Qt built against are unsigned (the compiler's answer, generated at build
// time).
#pragma once

#include "MetaObjectModel.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Whether the compiler gave an enum an unsigned underlying type: the meta-object data of the
// Qt built against keeps only each value's bits.
template <typename Enum>
constexpr bool UnsignedEnum = std::is_unsigned_v<std::underlying_type_t<Enum>>;

struct QtEnumSign {
  const char* Name;  // qualified: "Qt::KeyboardModifier"
  bool Unsigned;
};

// Every enum that the public meta-objects of Core, Gui and Widgets declare. Generated.
const std::vector<QtEnumSign>& BuiltAgainstEnumSigns();

// Marks unsigned each enum of `list` that `signs` names as unsigned, by its qualified enum
// name; the others stay as their reader found them.
void MarkUnsignedEnums(MetaObjectList& list, const std::vector<QtEnumSign>& signs);
