#include "MemberListings.h"

#include "TextRules.h"

#include <memory>

namespace describer {

constexpr std::int32_t kPropertyLabelWidth = 24;

void EmitValueLines(std::string& line, std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink,
                    void* context) {
  const OrdinalData data = ReadOrdinalData(enumeration);
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v) {
    line.clear();
    std::string label = "Value ";
    AppendDecimal(label, v);
    AppendLabel(line, depth, label);
    line += EnumValueName(enumeration, static_cast<std::int32_t>(v));
    sink(context, line);
  }
}

void AppendEnumValueList(std::string& out, const TypeInfoRecord* enumeration) {
  if (RecordName(enumeration) == "Boolean") return;
  const OrdinalData data = ReadOrdinalData(enumeration);
  out += '(';
  for (std::int64_t v = data.RangeLow; v <= data.RangeHigh; ++v) {
    out += EnumValueName(enumeration, static_cast<std::int32_t>(v));
    out += v == data.RangeHigh ? ")" : ", ";
  }
}

void AppendParameterFlagWords(std::string& out, std::uint8_t flags) {
  if (flags & pfConst) out += "const ";
  if (flags & pfVar) out += "var ";
  if (flags & pfArray) out += "array ";
}

void AppendParameterList(std::string& out, const TypeInfoRecord* method) {
  const MethodData data = ReadMethodData(method);
  if (data.ParameterCount > 0) out += '(';
  const std::uint8_t* entry = data.Parameters;
  for (int i = 1; i <= data.ParameterCount; ++i) {
    const MethodParameter parameter = ReadMethodParameter(entry);
    AppendParameterFlagWords(out, parameter.ParameterFlags);
    out += parameter.ParameterName;
    out += ": ";
    out += parameter.ParameterTypeName;
    out += i == data.ParameterCount ? ")" : "; ";
    entry = parameter.Next;
  }
  if (data.MethodKind == mkFunction) {
    out += ": ";
    out += typeinfo::ReadShortString(entry);
  }
  out += ';';
}

void EmitPropertyLines(std::string& line, std::int32_t depth, const TypeInfoRecord* classRecord,
                       std::int32_t propertyCount, LineSink sink, void* context) {
  if (propertyCount <= 0) return;
  // The slots live on the stack for every class of a real library; a larger one gets a heap
  // array. Either way they are released when a failure passes through.
  constexpr std::int32_t kStackSlots = 256;
  const PropertyRecord* stackSlots[kStackSlots];
  std::unique_ptr<const PropertyRecord*[]> heapSlots;
  const PropertyRecord** slots = stackSlots;
  if (propertyCount > kStackSlots) {
    heapSlots = std::make_unique<const PropertyRecord*[]>(static_cast<std::size_t>(propertyCount));
    slots = heapSlots.get();
  }
  CollectProperties(classRecord, slots);
  InsertionSort(slots, propertyCount, CompareProperties);

  std::string label;
  for (std::int32_t i = 0; i < propertyCount; ++i) {
    const PropertyRecord* property = slots[i];
    const TypeInfoRecord* type = PropertyTypeRecord(property);
    const std::uint8_t kind = RecordKind(type);
    line.clear();
    AppendPadRight(line, {}, 2 * depth);
    label.assign(kind == tkMethod ? "Event " : "Property ");
    label += PropertyName(property);
    label += ": ";
    if (label.size() > kShortStringMax) label.resize(kShortStringMax);
    AppendPadRight(line, label, kPropertyLabelWidth);
    line += RecordName(type);
    line += ' ';
    switch (kind) {
      case tkEnumeration: AppendEnumValueList(line, type); break;
      case tkSet: {
        const TypeInfoRecord* element = ReadSetData(type).CompType;
        if (RecordKind(element) == tkEnumeration) AppendEnumValueList(line, element);
        break;
      }
      case tkMethod: AppendParameterList(line, type); break;
      default: break;
    }
    sink(context, line);
  }
}

}  // namespace describer

void EmitValueLines(std::int32_t depth, const TypeInfoRecord* enumeration, LineSink sink, void* context) {
  std::string line;
  describer::EmitValueLines(line, depth, enumeration, sink, context);
}

std::string EnumValueList(const TypeInfoRecord* enumeration) {
  std::string result;
  describer::AppendEnumValueList(result, enumeration);
  return result;
}

std::string ParameterFlagWords(std::uint8_t flags) {
  std::string result;
  describer::AppendParameterFlagWords(result, flags);
  return result;
}

std::string ParameterList(const TypeInfoRecord* method) {
  std::string result;
  describer::AppendParameterList(result, method);
  return result;
}

void EmitPropertyLines(std::int32_t depth, const TypeInfoRecord* classRecord, std::int32_t propertyCount,
                       LineSink sink, void* context) {
  std::string line;
  describer::EmitPropertyLines(line, depth, classRecord, propertyCount, sink, context);
}

int CompareProperties(const PropertyRecord* a, const PropertyRecord* b) {
  const std::uint8_t kindA = RecordKind(PropertyTypeRecord(a));
  const std::uint8_t kindB = RecordKind(PropertyTypeRecord(b));
  if (kindA != kindB) return kindA == tkMethod ? 1 : -1;
  const std::string_view nameA = PropertyName(a), nameB = PropertyName(b);
  const std::size_t shorter = std::min(nameA.size(), nameB.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    const auto ua = static_cast<unsigned char>(UpperAscii(nameA[i]));
    const auto ub = static_cast<unsigned char>(UpperAscii(nameB[i]));
    if (ua != ub) return static_cast<int>(ua) - static_cast<int>(ub);
  }
  return static_cast<int>(nameA.size()) - static_cast<int>(nameB.size());
}

void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare) {
  for (std::int32_t i = 1; i < count; ++i) {
    const PropertyRecord* x = slots[i];
    std::int32_t j = i;
    while (j > 0 && compare(slots[j - 1], x) > 0) {
      slots[j] = slots[j - 1];
      --j;
    }
    slots[j] = x;
  }
}
