// SPDX-License-Identifier: MIT
#include "TypeInfo.h"

#include <algorithm>
#include <vector>

using namespace typeinfo;

// Decodes packed type records in place. Record readers start at KindData, take fixed-size fields
// at known offsets and step over short strings by their length byte, since what follows a string
// has no fixed place. Results are views and pointers into the block and last only as long as it
// does. Entry readers fill Next, by which the ForEach walks advance, and class functions climb
// ParentRecord towards the root. The caller must pass a record of the expected kind, because the
// bytes are read as that kind.
std::string_view EnumValueName(const TypeInfoRecord* record, std::int32_t value) {
  const OrdinalData own = ReadOrdinalData(record);
  // Only a base record holds the value names, and it refers to itself; a subrange needs this
  // second read through its base.
  const OrdinalData base = own.BaseRecord == record ? own : ReadOrdinalData(own.BaseRecord);
  if (value < 0 || value > base.RangeHigh || base.ValueNames == nullptr) return {};
  const std::uint8_t* name = base.ValueNames;
  // Names have no index, so reaching one means stepping over those before it: in Red, Green, Blue,
  // value 2 skips 1+3 and 1+5 bytes and stops at the length byte of Blue.
  for (std::int32_t i = 0; i < value; ++i) name += 1 + *name;
  return ReadShortString(name);
}

std::string_view MethodResultTypeName(const TypeInfoRecord* record) {
  const MethodData method = ReadMethodData(record);
  if (method.MethodKind != mkFunction) return {};
  return ReadShortString(ForEachParameter(method, [](const MethodParameter&) {}));
}

void CollectProperties(const TypeInfoRecord* classRecord, const PropertyRecord** slots) {
  const int count = ReadClassData(classRecord).PropertyCount;
  for (int i = 0; i < count; ++i) slots[i] = nullptr;
  for (const TypeInfoRecord* cls = classRecord; cls != nullptr;) {
    const ClassData data = ReadClassData(cls);
    ForEachOwnProperty(data, [&](const PropertyRecord* property) {
      const std::uint16_t index = PropertyIndex(property);
      // The walk starts at the most derived class, so the first record to claim an index stays and
      // an ancestor's is passed over. A null slot means unclaimed, hence the clearing above.
      if (index < count && slots[index] == nullptr) slots[index] = property;
    });
    cls = data.ParentRecord;
  }
}

namespace {
std::uint64_t ReadU64(const std::uint8_t* p) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return value;
}

EnumeratorList ReadEnumeratorList(const std::uint8_t* p) { return {ReadU16(p), p + 2}; }
const std::uint8_t* AfterEnumeratorList(const EnumeratorList& list) { return list.References + 4 * list.Count; }
}  // namespace

WideOrdinalData ReadWideOrdinalData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  const std::uint8_t storage = ReadU8(p);
  // The bounds stay raw bits: all ones mean 18446744073709551615 when Unsigned is true and -1
  // otherwise.
  return {storage, ReadU64(p + 1), ReadU64(p + 9), storage == otULong || storage == otUQWord};
}

std::int32_t ReadMetaTypeId(const TypeInfoRecord* record) { return ReadS32(KindData(record)); }

std::int32_t ReadValueTypeSize(const TypeInfoRecord* record) { return ReadS32(KindData(record) + 4); }

EnumeratorData ReadEnumeratorData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  EnumeratorData data{};
  data.ScopeRecord = AsRecord(ReadReference(p));
  data.Scoped = (ReadU8(p + 4) & efScoped) != 0;
  data.Unsigned = (ReadU8(p + 4) & efUnsigned) != 0;
  const std::uint8_t* after = nullptr;
  data.EnumName = ReadShortString(p + 5, &after);
  data.KeyCount = ReadU16(after);
  data.Keys = after + 2;
  return data;
}

EnumeratorKey ReadEnumeratorKey(const std::uint8_t* entry) {
  EnumeratorKey key{};
  key.Value = ReadS32(entry);
  key.Key = ReadShortString(entry + 4, &key.Next);
  return key;
}

const TypeInfoRecord* EnumeratorAt(const EnumeratorList& list, int i) {
  return AsRecord(ReadReference(list.References + 4 * i));
}

NamespaceData ReadNamespaceData(const TypeInfoRecord* record) {
  const std::uint8_t* after = nullptr;
  NamespaceData data{};
  data.UnitName = ReadShortString(KindData(record), &after);
  data.Enumerators = ReadEnumeratorList(after);
  return data;
}

bool HasMetaData(const TypeInfoRecord* classRecord) { return ReadReference(KindData(classRecord)) != nullptr; }

// Call this only where HasMetaData is true, as the reads below start from the followed reference.
ClassMetaData ReadClassMetaData(const TypeInfoRecord* classRecord) {
  const std::uint8_t* p = ReadReference(KindData(classRecord));
  // Five counts of 16 bits, the references to the class info and to the own methods, the own
  // enumerators, and after them the property attributes.
  const auto count = [p](int i) { return ReadU16(p + 2 * i); };
  // The five counts take bytes 0 to 9 and the two references bytes 10 to 17. The list varies in
  // length: with 3 own enumerators it takes 2 + 12 bytes, so the property attributes start at p +
  // 32.
  const EnumeratorList own = ReadEnumeratorList(p + 18);
  return {.DeclaredAgainCount = count(0), .PropertyAttributes = AfterEnumeratorList(own),
          .EnumeratorCount = count(1),    .OwnEnumerators = own,
          .ClassInfoCount = count(2),     .ClassInfos = ReadReference(p + 10),
          .MethodCount = count(3),        .OwnMethodCount = count(4),
          .OwnMethods = ReadReference(p + 14)};
}

PropertyAttributes ReadPropertyAttributes(const std::uint8_t* entry) {
  PropertyAttributes attributes{};
  attributes.Attributes = ReadU16(entry);
  attributes.Revision = ReadU16(entry + 2);
  attributes.NotifySignal = ReadShortString(entry + 4, &attributes.Next);
  return attributes;
}

MetaMethod ReadMetaMethod(const std::uint8_t* entry) {
  MetaMethod method{};
  method.MethodKind = ReadU8(entry);
  method.Access = ReadU8(entry + 1);
  method.Flags = ReadU8(entry + 2);
  method.Revision = ReadU16(entry + 3);
  method.DefaultCount = ReadU8(entry + 5);
  const std::uint8_t* p = nullptr;
  method.Name = ReadShortString(entry + 6, &p);
  method.ReturnTypeName = ReadShortString(p, &p);
  method.ParameterCount = ReadU8(p);
  method.Parameters = p + 1;
  p = method.Parameters;
  // Each parameter is two short strings, so 3 parameters mean 6 skips. The walk is needed even if
  // the caller ignores the parameters, since nothing else tells where the next method starts.
  for (int i = 0; i < 2 * method.ParameterCount; ++i) p += 1 + *p;
  method.Next = p;
  return method;
}

namespace {

// Two short strings in a row, and where the entry after them starts.
struct ShortStringPair {
  std::string_view First, Second;
  const std::uint8_t* Next;
};

ShortStringPair ReadShortStringPair(const std::uint8_t* entry) {
  ShortStringPair pair{};
  const std::uint8_t* second = nullptr;
  pair.First = ReadShortString(entry, &second);
  pair.Second = ReadShortString(second, &pair.Next);
  return pair;
}

}  // namespace

MetaParameter ReadMetaParameter(const std::uint8_t* entry) {
  const auto [type, name, next] = ReadShortStringPair(entry);
  return {type, name, next};
}

PropertiesDeclaredBelow::PropertiesDeclaredBelow(const TypeInfoRecord* owner, const TypeInfoRecord* described) {
  for (const TypeInfoRecord* cls = described; cls != nullptr && cls != owner; cls = ReadClassData(cls).ParentRecord)
    Add(cls);
}

void PropertiesDeclaredBelow::Add(const TypeInfoRecord* classRecord) {
  // A class none of whose names an ancestor has hides nothing; one that has some adds all its
  // names, the others matching no ancestor's.
  if (ReadClassMetaData(classRecord).DeclaredAgainCount == 0) return;
  ForEachOwnProperty(ReadClassData(classRecord), [this](const PropertyRecord* property) {
    const std::string_view name = PropertyName(property);
    names_.push_back(name);
    // Contains tests this bit before it searches names_, so a name added without its mark would
    // never be found. "Width" gives 5 * 67 + 87 * 13 + 104 = 1570, which is bit 546.
    marks_.set(Mark(name));
  });
}

// Settles what a set mark leaves open: "abc" and "axc" share length, first and last character, and
// so share a bit.
bool PropertiesDeclaredBelow::Listed(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool PropertyDeclaredAgainBelow(std::string_view name, const TypeInfoRecord* owner, const TypeInfoRecord* described) {
  return PropertiesDeclaredBelow(owner, described).Contains(name);
}

ClassInfo ReadClassInfo(const std::uint8_t* entry) {
  const auto [name, value, next] = ReadShortStringPair(entry);
  return {name, value, next};
}

std::vector<const TypeInfoRecord*> MetaObjectChain(const TypeInfoRecord* classRecord) {
  std::vector<const TypeInfoRecord*> chain;
  for (const TypeInfoRecord* cls = classRecord; cls != nullptr; cls = ReadClassData(cls).ParentRecord)
    if (HasMetaData(cls)) chain.push_back(cls);
  // The climb collected the derived class first, so the copy is taken in reverse.
  return {chain.rbegin(), chain.rend()};
}
