// SPDX-License-Identifier: MIT
// Member listings: value lines of enumerations, property lines of classes, parameter lists.
// The short forms append to a caller's line, so a property line is built in one buffer.
#pragma once

#include "Describer.h"
#include "LineWriter.h"
#include "PropertyOrder.h"

#include <cstdint>
#include <span>
#include <string>

namespace describer {

void EmitValueLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* enumeration);
// The value list "(a, b, c)" of an enumeration, appended to `out`; nothing for "Boolean" and
// Qt's "bool".
void EnumValueList(LineWriter& out, const TypeInfoRecord* enumeration);
// The words of a parameter's flags, each followed by a blank: "var ".
void AppendParameterFlags(LineWriter& out, std::uint8_t flags);
// The parameter list "(A: T; var B: U)" of a method type, its result and the closing ";".
void ParameterList(LineWriter& out, const TypeInfoRecord* method);
void EmitPropertyLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                       std::int32_t propertyCount);

// Listings of Qt's meta-object types.
// "Enumerators" with the count, then one "Enum" or "Flags" line naming each enumerator of the
// lists, in order; nothing when the count is 0.
void EmitEnumeratorLines(LineWriter& line, std::int32_t depth, std::uint16_t count,
                         std::span<const EnumeratorList> lists);
// A meta-object class's own members, after its unit: "Properties" with the count and one line
// each (leaving out those that a class below it, in `below`, declares again, as Qt resolves the
// name to that one), then its enumerators, class info and methods.
void EmitMetaClassLines(LineWriter& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                        const PropertiesDeclaredBelow& below);
// Scope, declaration and one line per key with its value (hexadecimal for flags, and for an
// unsigned enum's values from the high bit up).
void DescribeEnumerator(LineWriter& line, std::int32_t depth, const TypeInfoRecord* enumerator);
// What a meta-object property line says after its type: read-only or writable, constant, the
// attributes that differ from the usual case ("final", "not stored"), the revision, the notify
// signal, designable or not.
void AppendPropertyAttributes(LineWriter& out, const PropertyAttributes& attributes);
// One method line's value: access (when not public), return type, name and parameters (" = ..."
// after each that has a default), "const", the revision.
void AppendMetaMethod(LineWriter& out, const MetaMethod& method);
}  // namespace describer
