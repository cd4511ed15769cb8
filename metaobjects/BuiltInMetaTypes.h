// SPDX-License-Identifier: MIT
// Qt's built-in meta types by the id a meta-object names them by: their names, their flags and
// sizes as Qt 6 on a 64-bit machine has them, and for those whose records are of the
// describer's own kinds (bool, the integers, characters, floating point, strings, variants)
// how the record is declared. Every other one is a value type of its id and size.
#pragma once

#include <cstdint>
#include <string_view>

class TypeInfoBuilder;

struct BuiltInMetaType {
  std::int32_t Id;
  std::string_view Name;  // as QMetaType names it: "qlonglong", "QObject*"
  std::uint32_t Flags;
  std::int32_t Size;
  // How the record of a type of the describer's own kinds is declared; nullptr for the others.
  void (*Declare)(TypeInfoBuilder& builder, std::string_view name) = nullptr;
};

// The built-in type of that id; nullptr for an id Qt gives no built-in type.
const BuiltInMetaType* BuiltInMetaTypeOf(std::int32_t id);
// The built-in type that name names, as Qt finds it by name: its own name, one of Qt's aliases
// ("quint8", "QList<QVariant>") or a compiler's spelling ("unsigned int", "decltype(nullptr)");
// nullptr for any other name.
const BuiltInMetaType* BuiltInMetaTypeNamed(std::string_view name);
// The built-in type of that id whose record is of the describer's own kinds; nullptr for
// any other id.
const BuiltInMetaType* FindBasicMetaType(std::int32_t id);
