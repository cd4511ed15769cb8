// Member listings: value lines of enumerations, property lines of classes, parameter lists.
// The short forms append to a caller's line, so a property line is built in one buffer.
#pragma once

#include "Describer.h"

#include <cstdint>
#include <string>

void EmitValueLines(std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context);
// The value list "(a, b, c)" of an enumeration, appended to `out`; nothing for "Boolean".
void EnumValueList(std::string& out, const TypeInfoRecord* enumeration);
void ParameterFlagWords(std::string& out, std::uint8_t flags);
// The parameter list "(A: T; var B: U)" of a method type, its result and the closing ";".
void ParameterList(std::string& out, const TypeInfoRecord* method);
void EmitPropertyLines(std::int32_t depth, const TypeInfoRecord* classRecord, std::int32_t propertyCount,
                       LineSink sink, void* context);

using PropertyComparison = int (*)(const PropertyRecord* a, const PropertyRecord* b);
int CompareProperties(const PropertyRecord* a, const PropertyRecord* b);
void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare);
