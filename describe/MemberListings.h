// Member listings: value lines of enumerations, property lines of classes, parameter lists.
#pragma once

#include "Describer.h"

#include <cstdint>
#include <string>

void EmitValueLines(std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context);
std::string EnumValueList(const TypeInfoRecord* enumeration);
std::string ParameterFlagWords(std::uint8_t flags);
std::string ParameterList(const TypeInfoRecord* method);
void EmitPropertyLines(std::int32_t depth, const TypeInfoRecord* classRecord, std::int32_t propertyCount,
                       LineSink sink, void* context);

using PropertyComparison = int (*)(const PropertyRecord* a, const PropertyRecord* b);
int CompareProperties(const PropertyRecord* a, const PropertyRecord* b);
void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare);

namespace describer {
// Forms that build into a caller's reusable line buffer.
void EmitValueLines(std::string& line, std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context);
void EmitPropertyLines(std::string& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                       std::int32_t propertyCount, LineSink sink, void* context);
void AppendEnumValueList(std::string& out, const TypeInfoRecord* enumeration);
void AppendParameterFlagWords(std::string& out, std::uint8_t flags);
void AppendParameterList(std::string& out, const TypeInfoRecord* method);
}  // namespace describer
