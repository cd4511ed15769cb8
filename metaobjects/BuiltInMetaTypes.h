// SPDX-License-Identifier: MIT
// Qt's built-in meta types as a file's meta-object data names them by id: their names, and
// their flags and sizes as Qt 6 on a 64-bit machine has them.
#pragma once

#include <cstdint>
#include <string_view>

struct BuiltInMetaType {
  std::int32_t Id;
  std::string_view Name;  // as QMetaType names it: "qlonglong", "QObject*"
  std::uint32_t Flags;
  std::int32_t Size;
};

// The built-in type of that id; nullptr for an id Qt gives no built-in type.
const BuiltInMetaType* BuiltInMetaTypeOf(std::int32_t id);
// The built-in type that name names, as Qt finds it by name: its own name, one of Qt's aliases
// ("quint8", "QList<QVariant>") or a compiler's spelling ("unsigned int", "decltype(nullptr)");
// nullptr for any other name.
const BuiltInMetaType* BuiltInMetaTypeNamed(std::string_view name);
