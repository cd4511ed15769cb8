// Member listings: value lines of enumerations, property lines of classes, parameter lists.
// The short forms append to a caller's line, so a property line is built in one buffer.
#pragma once

#include "Describer.h"

#include <cstdint>
#include <span>
#include <string>

void EmitValueLines(std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context);
// The value list "(a, b, c)" of an enumeration, appended to `out`; nothing for "Boolean" and
// Qt's "bool".
void EnumValueList(std::string& out, const TypeInfoRecord* enumeration);
void ParameterFlagWords(std::string& out, std::uint8_t flags);
// The parameter list "(A: T; var B: U)" of a method type, its result and the closing ";".
void ParameterList(std::string& out, const TypeInfoRecord* method);
void EmitPropertyLines(std::int32_t depth, const TypeInfoRecord* classRecord, std::int32_t propertyCount,
                       LineSink sink, void* context);

using PropertyComparison = int (*)(const PropertyRecord* a, const PropertyRecord* b);
int CompareProperties(const PropertyRecord* a, const PropertyRecord* b);
void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare);

// Listings of Qt's meta-object types.
namespace describer {
// "Enumerators" with the count, then one "Enum" or "Flags" line naming each enumerator of the
// lists, in order; nothing when the count is 0.
void EmitEnumeratorLines(std::string& line, std::int32_t depth, std::uint16_t count,
                         std::span<const EnumeratorList> lists, LineSink sink, void* context);
// A meta-object class's own members, after its unit: "Properties" with the count and one line
// each (leaving out those that a class further down `described`'s chain declares again, as Qt
// resolves the name to that one), then its enumerators, class info and methods.
void EmitMetaClassLines(std::string& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                        const TypeInfoRecord* described, LineSink sink, void* context);
// Scope, declaration and one line per key with its value (hexadecimal for flags).
void DescribeEnumerator(std::string& line, std::int32_t depth, const TypeInfoRecord* enumerator, LineSink sink,
                        void* context);
// What a meta-object property line says after its type: read-only or writable, constant, the
// attributes that differ from the usual case ("final", "not stored"), the revision, the notify
// signal, designable or not.
void AppendPropertyAttributes(std::string& out, const PropertyAttributes& attributes);
// One method line's value: access (when not public), return type, name and parameters (" = ..."
// after each that has a default), "const", the revision.
void AppendMetaMethod(std::string& out, const MetaMethod& method);
}  // namespace describer
