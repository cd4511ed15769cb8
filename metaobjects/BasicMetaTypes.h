// SPDX-License-Identifier: MIT
// The built-in meta types whose records are of the describer's own kinds (bool, the integers,
// characters, floating point, strings, variants): each by Qt's meta-type id and name, with how
// its record is declared. Every other type Qt knows is a value type of its id and size.
#pragma once

#include "TypeInfoBuilder.h"

#include <cstdint>
#include <string_view>

struct BasicMetaType {
  std::int32_t Id;        // Qt's meta-type id
  std::string_view Name;  // Qt's name of the type
  void (*Declare)(TypeInfoBuilder& builder, std::string_view name);
};

// The basic meta type of that id, or nullptr.
const BasicMetaType* FindBasicMetaType(std::int32_t id);
