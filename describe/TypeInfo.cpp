#include "TypeInfo.h"

using namespace typeinfo;

OrdinalData ReadOrdinalData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  OrdinalData data{ReadU8(p), ReadS32(p + 1), ReadS32(p + 5), nullptr, nullptr};
  if (RecordKind(record) == tkEnumeration) {
    data.BaseRecord = AsRecord(ReadReference(p + 9));
    if (data.BaseRecord == record) data.ValueNames = p + 13;
  }
  return data;
}

std::string_view EnumValueName(const TypeInfoRecord* record, std::int32_t value) {
  const OrdinalData own = ReadOrdinalData(record);
  const OrdinalData base = own.BaseRecord == record ? own : ReadOrdinalData(own.BaseRecord);
  if (value < 0 || value > base.RangeHigh || base.ValueNames == nullptr) return {};
  const std::uint8_t* name = base.ValueNames;
  for (std::int32_t i = 0; i < value; ++i) name += 1 + *name;
  return ReadShortString(name);
}

SetData ReadSetData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  return {ReadU8(p), AsRecord(ReadReference(p + 1))};
}

ClassData ReadClassData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record) + kClassReferenceSize;
  ClassData data{};
  data.ParentRecord = AsRecord(ReadReference(p));
  data.PropertyCount = ReadS16(p + 4);
  const std::uint8_t* after = nullptr;
  data.UnitName = ReadShortString(p + 6, &after);
  data.OwnPropertyCount = ReadU16(after);
  data.OwnProperties = reinterpret_cast<const PropertyRecord*>(after + 2);
  return data;
}

MethodData ReadMethodData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  return {ReadU8(p), ReadU8(p + 1), p + 2};
}

MethodParameter ReadMethodParameter(const std::uint8_t* entry) {
  MethodParameter parameter{};
  parameter.ParameterFlags = *entry;
  const std::uint8_t* next = nullptr;
  parameter.ParameterName = ReadShortString(entry + 1, &next);
  parameter.ParameterTypeName = ReadShortString(next, &parameter.Next);
  return parameter;
}

std::string_view MethodResultTypeName(const TypeInfoRecord* record) {
  const MethodData method = ReadMethodData(record);
  if (method.MethodKind != mkFunction) return {};
  const std::uint8_t* p = method.Parameters;
  for (int i = 0; i < method.ParameterCount; ++i) p = ReadMethodParameter(p).Next;
  return ReadShortString(p);
}

void CollectProperties(const TypeInfoRecord* classRecord, const PropertyRecord** slots) {
  const int count = ReadClassData(classRecord).PropertyCount;
  for (int i = 0; i < count; ++i) slots[i] = nullptr;
  for (const TypeInfoRecord* cls = classRecord; cls != nullptr;) {
    const ClassData data = ReadClassData(cls);
    const PropertyRecord* property = data.OwnProperties;
    for (int i = 0; i < data.OwnPropertyCount; ++i, property = NextProperty(property)) {
      const std::uint16_t index = PropertyIndex(property);
      if (index < count && slots[index] == nullptr) slots[index] = property;
    }
    cls = data.ParentRecord;
  }
}
