// SPDX-License-Identifier: MIT
// Run-time type information records: their layout and the three operations the describer uses.
//
// A record is a run of packed little-endian bytes: Kind (8 bits), Name (short string), then the
// data of its kind. A reference is a signed 32-bit distance from the reference field itself to
// the record it names; 0 means none. Self-relative references keep a block valid wherever it
// lies in memory and let a reader follow them without knowing where the block starts.
#pragma once

#include "TextRules.h"

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>
#include <type_traits>

enum TTypeKind : std::uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
  tkMethod, tkWChar, tkLString, tkLWString, tkVariant
};
enum TOrdType : std::uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong };
enum TFloatType : std::uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum TMethodKind : std::uint8_t { mkProcedure, mkFunction };

// Kinds of Qt's meta-object types, which the class library does not have. They start at 32 so
// that the values after tkVariant stay unknown kinds.
enum TMetaTypeKind : std::uint8_t { tkNamespace = 32, tkEnumerator, tkFlags, tkValueType, tkInt64 };
constexpr std::uint8_t kFirstMetaTypeKind = tkNamespace;
// A record's kind byte: a TTypeKind, or a TMetaTypeKind of Qt's types, and no other number. It
// reads as the byte it is.
class TRecordKind {
 public:
  constexpr TRecordKind(TTypeKind kind) : byte_(kind) {}
  constexpr TRecordKind(TMetaTypeKind kind) : byte_(kind) {}
  constexpr operator std::uint8_t() const { return byte_; }

 private:
  std::uint8_t byte_;
};
// Integer storage wider than otSLong, for tkInt64 records; unsigned ranges are read unsigned.
enum TWideOrdType : std::uint8_t { otULong = 5, otSQWord, otUQWord };
constexpr std::uint8_t kFirstWideOrdType = otULong;

// What a method of a meta-object class is, in the order of QMetaMethod::MethodType, and who
// may call it.
enum TMetaMethodKind : std::uint8_t { mtMethod, mtSignal, mtSlot, mtConstructor };
enum TMetaAccess : std::uint8_t { maPrivate, maProtected, maPublic };

// Attribute bits of a meta-object property.
enum PropertyAttributeBits : std::uint16_t {
  paReadable = 1, paWritable = 2, paResettable = 4, paDesignable = 8, paConstant = 16, paFinal = 32, paRequired = 64,
  paStored = 128, paUser = 256, paBindable = 512, paScriptable = 1024
};

// Flag bits of a meta method.
enum MetaMethodFlagBits : std::uint8_t { mfConst = 1 };
// Flag bits of an enumerator: an enum class; an enum whose underlying type is unsigned.
enum EnumeratorFlagBits : std::uint8_t { efScoped = 1, efUnsigned = 2 };

// Parameter flag bits of a method parameter entry.
enum ParameterFlagBits : std::uint8_t { pfVar = 1, pfConst = 2, pfArray = 4 };

// Opaque handles: only ever pointers into a block of records.
struct TypeInfoRecord { TypeInfoRecord() = delete; };
struct PropertyRecord { PropertyRecord() = delete; };

namespace typeinfo {

// Field readers. All read unaligned little-endian bytes. They sit here, inline, because the
// property listing reads them inside its sort.
template <typename T>
T ReadLittleEndian(const std::uint8_t* p) {
  using U = std::make_unsigned_t<T>;
  U value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, p, sizeof value);  // one load where the bytes are already in order
  } else {
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  }
  return static_cast<T>(value);
}
inline std::uint8_t ReadU8(const std::uint8_t* p) { return *p; }
inline std::uint16_t ReadU16(const std::uint8_t* p) { return ReadLittleEndian<std::uint16_t>(p); }
inline std::int16_t ReadS16(const std::uint8_t* p) { return ReadLittleEndian<std::int16_t>(p); }
inline std::int32_t ReadS32(const std::uint8_t* p) { return ReadLittleEndian<std::int32_t>(p); }
// Follows the reference stored at p; nullptr for none.
inline const std::uint8_t* ReadReference(const std::uint8_t* p) {
  const std::int32_t distance = ReadS32(p);
  return distance == 0 ? nullptr : p + distance;
}
// The short string at p; *next (when given) is set to the byte after its last character.
inline std::string_view ReadShortString(const std::uint8_t* p, const std::uint8_t** next = nullptr) {
  const std::uint8_t length = *p;
  if (next) *next = p + 1 + length;
  return {reinterpret_cast<const char*>(p + 1), length};
}

inline const std::uint8_t* Bytes(const TypeInfoRecord* r) { return reinterpret_cast<const std::uint8_t*>(r); }
inline const std::uint8_t* Bytes(const PropertyRecord* r) { return reinterpret_cast<const std::uint8_t*>(r); }
inline const TypeInfoRecord* AsRecord(const std::uint8_t* p) { return reinterpret_cast<const TypeInfoRecord*>(p); }

// Every block of records is followed by this many spare bytes, so that a text inside a record
// can be read in one 16-byte move without reading outside the block.
constexpr std::size_t kBlockSpareBytes = 16;

// Calls `visit(entry)`, or `visit(entry, position)` with positions from 1, for each of `count`
// entries that lie back to back from `first`, each read by `read`, which gives an entry with
// the place of the next one in `Next`. Returns where the entries end.
template <typename Read, typename Visit>
const std::uint8_t* ForEachEntry(const std::uint8_t* first, int count, Read read, Visit visit) {
  const std::uint8_t* entry = first;
  for (int position = 1; position <= count; ++position) {
    const auto item = read(entry);
    entry = item.Next;
    if constexpr (std::is_invocable_v<Visit, decltype(item)&, int>)
      visit(item, position);
    else
      visit(item);
  }
  return entry;
}

// Sizes of fields of the class and property records.
constexpr int kClassReferenceSize = 4;
constexpr int kPropertyAccessSize = 20;  // reader, writer, stored, index, default

}  // namespace typeinfo

// The record's Kind byte, as stored (a well-formed record holds a TTypeKind value).
inline std::uint8_t RecordKind(const TypeInfoRecord* record) { return typeinfo::Bytes(record)[0]; }
inline std::string_view RecordName(const TypeInfoRecord* record) {
  return typeinfo::ReadShortString(typeinfo::Bytes(record) + 1);
}

// Start of the kind-specific data: right after the name.
inline const std::uint8_t* KindData(const TypeInfoRecord* record) {
  const std::uint8_t* name = typeinfo::Bytes(record) + 1;
  return name + 1 + *name;
}

// The name of value `value` of an enumeration (base or subrange), taken from its base's name
// list. A value outside the base's range gives the empty name.
std::string_view EnumValueName(const TypeInfoRecord* record, std::int32_t value);

// Fills slots[0 .. PropertyCount-1] with the class's published properties by index, the most
// derived record of each index winning. The caller supplies exactly PropertyCount slots.
void CollectProperties(const TypeInfoRecord* classRecord, const PropertyRecord** slots);

// Decoded kind-specific data, as the describer and listings read it. Inline like the field
// readers, so that a decoded record lives in registers, not in a returned copy.
struct OrdinalData {
  std::uint8_t StorageType;
  std::int32_t RangeLow;
  std::int32_t RangeHigh;
  const TypeInfoRecord* BaseRecord;  // tkEnumeration only
  const std::uint8_t* ValueNames;    // tkEnumeration base records only
};
inline OrdinalData ReadOrdinalData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  OrdinalData data{typeinfo::ReadU8(p), typeinfo::ReadS32(p + 1), typeinfo::ReadS32(p + 5), nullptr, nullptr};
  if (RecordKind(record) == tkEnumeration) {
    data.BaseRecord = typeinfo::AsRecord(typeinfo::ReadReference(p + 9));
    if (data.BaseRecord == record) data.ValueNames = p + 13;
  }
  return data;
}

struct SetData {
  std::uint8_t StorageType;
  const TypeInfoRecord* CompType;
};
inline SetData ReadSetData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  return {typeinfo::ReadU8(p), typeinfo::AsRecord(typeinfo::ReadReference(p + 1))};
}

struct ClassData {
  const TypeInfoRecord* ParentRecord;
  std::int16_t PropertyCount;
  std::string_view UnitName;
  std::uint16_t OwnPropertyCount;
  const PropertyRecord* OwnProperties;  // first of OwnPropertyCount records back to back
};
inline ClassData ReadClassData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record) + typeinfo::kClassReferenceSize;
  ClassData data{};
  data.ParentRecord = typeinfo::AsRecord(typeinfo::ReadReference(p));
  data.PropertyCount = typeinfo::ReadS16(p + 4);
  const std::uint8_t* after = nullptr;
  data.UnitName = typeinfo::ReadShortString(p + 6, &after);
  data.OwnPropertyCount = typeinfo::ReadU16(after);
  data.OwnProperties = reinterpret_cast<const PropertyRecord*>(after + 2);
  return data;
}

struct MethodData {
  std::uint8_t MethodKind;
  std::uint8_t ParameterCount;
  const std::uint8_t* Parameters;  // first parameter entry
};
inline MethodData ReadMethodData(const TypeInfoRecord* record) {
  const std::uint8_t* p = KindData(record);
  return {typeinfo::ReadU8(p), typeinfo::ReadU8(p + 1), p + 2};
}

// One parameter entry; `next` points to the following entry (or to ResultTypeName).
struct MethodParameter {
  std::uint8_t ParameterFlags;
  std::string_view ParameterName;
  std::string_view ParameterTypeName;
  const std::uint8_t* Next;
};
inline MethodParameter ReadMethodParameter(const std::uint8_t* entry) {
  MethodParameter parameter{};
  parameter.ParameterFlags = *entry;
  const std::uint8_t* next = nullptr;
  parameter.ParameterName = typeinfo::ReadShortString(entry + 1, &next);
  parameter.ParameterTypeName = typeinfo::ReadShortString(next, &parameter.Next);
  return parameter;
}
// Walks a method type's parameter entries as typeinfo::ForEachEntry does; returns where they
// end, which is a function's ResultTypeName.
template <typename Visit>
const std::uint8_t* ForEachParameter(const MethodData& data, Visit visit) {
  return typeinfo::ForEachEntry(data.Parameters, data.ParameterCount, ReadMethodParameter, visit);
}
// ResultTypeName of a mkFunction record (empty for a procedure).
std::string_view MethodResultTypeName(const TypeInfoRecord* record);

// Property record fields.
inline const TypeInfoRecord* PropertyTypeRecord(const PropertyRecord* property) {
  return typeinfo::AsRecord(typeinfo::ReadReference(typeinfo::Bytes(property)));
}
inline std::uint16_t PropertyIndex(const PropertyRecord* property) {
  return typeinfo::ReadU16(typeinfo::Bytes(property) + 4 + typeinfo::kPropertyAccessSize);
}
inline std::string_view PropertyName(const PropertyRecord* property) {
  return typeinfo::ReadShortString(typeinfo::Bytes(property) + 4 + typeinfo::kPropertyAccessSize + 2);
}
inline const PropertyRecord* NextProperty(const PropertyRecord* property) {
  const std::uint8_t* name = typeinfo::Bytes(property) + 4 + typeinfo::kPropertyAccessSize + 2;
  return reinterpret_cast<const PropertyRecord*>(name + 1 + *name);
}
// Calls `visit(property)` for each record of a class's own property table, in stored order.
template <typename Visit>
void ForEachOwnProperty(const ClassData& data, Visit visit) {
  const PropertyRecord* property = data.OwnProperties;
  for (int i = 0; i < data.OwnPropertyCount; ++i, property = NextProperty(property)) visit(property);
}


// Kind data of the meta-object kinds.
//
// tkInt64: StorageType (8 bits, TOrdType or TWideOrdType), RangeLow and RangeHigh (64 bits each;
// read unsigned when the storage is otULong or otUQWord).
struct WideOrdinalData {
  std::uint8_t StorageType;
  std::uint64_t RangeLow, RangeHigh;  // the stored bits
  bool Unsigned;
};
WideOrdinalData ReadWideOrdinalData(const TypeInfoRecord* record);

// tkValueType: MetaTypeId (32 bits signed), the type's id in Qt's meta-type registry (0 for one
// handed out at run time, which differs between processes), and Size (32 bits) in bytes.
std::int32_t ReadMetaTypeId(const TypeInfoRecord* record);
std::int32_t ReadValueTypeSize(const TypeInfoRecord* record);

// tkEnumerator and tkFlags: ScopeRecord (reference to the class or namespace that declares it),
// Flags (8 bits, EnumeratorFlagBits), EnumName (short string: the enum's own name, for flags
// the enum the flags are made of), KeyCount (16 bits), then KeyCount entries of Value (32 bits
// signed) and Key (short string), in declaration order.
struct EnumeratorData {
  const TypeInfoRecord* ScopeRecord;
  bool Scoped;
  bool Unsigned;  // values are read as unsigned 32-bit numbers
  std::string_view EnumName;
  std::uint16_t KeyCount;
  const std::uint8_t* Keys;  // first key entry
};
EnumeratorData ReadEnumeratorData(const TypeInfoRecord* record);
struct EnumeratorKey {
  std::int32_t Value;
  std::string_view Key;
  const std::uint8_t* Next;
};
EnumeratorKey ReadEnumeratorKey(const std::uint8_t* entry);
// Walks an enumerator's keys as typeinfo::ForEachEntry does.
template <typename Visit>
void ForEachKey(const EnumeratorData& data, Visit visit) {
  typeinfo::ForEachEntry(data.Keys, data.KeyCount, ReadEnumeratorKey, visit);
}

// A list of enumerators: Count (16 bits), then Count references.
struct EnumeratorList {
  std::uint16_t Count;
  const std::uint8_t* References;
};
const TypeInfoRecord* EnumeratorAt(const EnumeratorList& list, int i);

// tkNamespace: UnitName (short string), then its enumerators as an EnumeratorList.
struct NamespaceData {
  std::string_view UnitName;
  EnumeratorList Enumerators;
};
NamespaceData ReadNamespaceData(const TypeInfoRecord* record);

// A class of the meta-object system keeps the class layout, its own property table in the order
// its description lists it (by name as CompareTextAscii orders names, one name's in index
// order), and refers, through the class reference that the class library leaves at 0, to its
// meta data, which follows its own properties. Its counts and the places of its parts come
// first, so that a reader finds each part without walking the ones before it:
//   DeclaredAgainCount (16 bits): how many of its own properties have the name of a property
//     that an ancestor declares;
//   EnumeratorCount (16 bits, its own and its ancestors'), ClassInfoCount (16 bits),
//   MethodCount (16 bits, its own and its ancestors' except their constructors),
//   OwnMethodCount (16 bits);
//   ClassInfos and OwnMethods: references to the first class info pair and method entry;
//   its own enumerators as an EnumeratorList;
//   PropertyAttributes: one entry per own property, in the same order: Attributes (16 bits,
//     PropertyAttributeBits), Revision (16 bits, 0: none), NotifySignal (short string, the
//     signal's signature; empty: none);
//   ClassInfoCount pairs of Name and Value (short strings);
//   OwnMethodCount method entries:
//     MethodKind (8 bits, TMetaMethodKind), Access (8 bits, TMetaAccess), Flags (8 bits,
//     MetaMethodFlagBits), Revision (16 bits, 0: none), DefaultCount (8 bits, how many of the
//     last parameters have defaults), Name (short string), ReturnTypeName (short string; empty
//     for a constructor), ParameterCount (8 bits), then per parameter ParameterTypeName and
//     ParameterName (short strings; the name may be empty).
struct ClassMetaData {
  std::uint16_t DeclaredAgainCount;
  const std::uint8_t* PropertyAttributes;  // first attribute entry
  std::uint16_t EnumeratorCount;
  EnumeratorList OwnEnumerators;
  std::uint16_t ClassInfoCount;
  const std::uint8_t* ClassInfos;  // first pair
  std::uint16_t MethodCount;
  std::uint16_t OwnMethodCount;
  const std::uint8_t* OwnMethods;  // first method entry
};
// Whether a class record carries meta data.
bool HasMetaData(const TypeInfoRecord* classRecord);
ClassMetaData ReadClassMetaData(const TypeInfoRecord* classRecord);

struct PropertyAttributes {
  std::uint16_t Attributes;
  std::uint16_t Revision;
  std::string_view NotifySignal;
  const std::uint8_t* Next;
};
PropertyAttributes ReadPropertyAttributes(const std::uint8_t* entry);


// One parameter entry of a meta method; `Next` points to the following entry.
struct MetaParameter {
  std::string_view TypeName;
  std::string_view Name;  // empty where moc keeps no name
  const std::uint8_t* Next;
};
MetaParameter ReadMetaParameter(const std::uint8_t* entry);

struct MetaMethod {
  std::uint8_t MethodKind, Access, Flags;
  std::uint16_t Revision;
  std::uint8_t DefaultCount;
  std::string_view Name, ReturnTypeName;
  std::uint8_t ParameterCount;
  const std::uint8_t* Parameters;  // first parameter: type name, then name
  const std::uint8_t* Next;        // the following method entry
};
MetaMethod ReadMetaMethod(const std::uint8_t* entry);
// Walks a meta method's parameter entries as typeinfo::ForEachEntry does.
template <typename Visit>
void ForEachParameter(const MetaMethod& method, Visit visit) {
  typeinfo::ForEachEntry(method.Parameters, method.ParameterCount, ReadMetaParameter, visit);
}

struct ClassInfo {
  std::string_view Name, Value;
  const std::uint8_t* Next;
};
ClassInfo ReadClassInfo(const std::uint8_t* entry);
// Walk a meta-object class's own class info and its own method table, in stored order, as
// typeinfo::ForEachEntry does.
template <typename Visit>
void ForEachClassInfo(const ClassMetaData& meta, Visit visit) {
  typeinfo::ForEachEntry(meta.ClassInfos, meta.ClassInfoCount, ReadClassInfo, visit);
}
template <typename Visit>
void ForEachOwnMethod(const ClassMetaData& meta, Visit visit) {
  typeinfo::ForEachEntry(meta.OwnMethods, meta.OwnMethodCount, ReadMetaMethod, visit);
}

// The classes with meta data of a class's chain, from the root down to the class itself: the
// order in which its enumerators and methods are listed.
std::vector<const TypeInfoRecord*> MetaObjectChain(const TypeInfoRecord* classRecord);
// Whether a method of `owner`'s table belongs to `classRecord`'s listing: all of them, except
// the constructors of its ancestors.
inline bool ListedFor(const MetaMethod& method, const TypeInfoRecord* owner, const TypeInfoRecord* classRecord) {
  return method.MethodKind != mtConstructor || owner == classRecord;
}
// Calls `visit(property, attributes)` for each property of a meta-object class's own table, in
// stored order: the order of its listing.
template <typename Visit>
void ForEachOwnMetaProperty(const TypeInfoRecord* classRecord, Visit visit) {
  const ClassData data = ReadClassData(classRecord);
  const PropertyRecord* property = data.OwnProperties;
  typeinfo::ForEachEntry(ReadClassMetaData(classRecord).PropertyAttributes, data.OwnPropertyCount,
                         ReadPropertyAttributes, [&](const PropertyAttributes& attributes) {
                           visit(property, attributes);
                           property = NextProperty(property);
                         });
}
// Whether a class between `described` (included) and `owner` (left out) of `described`'s chain
// declares a property named `name` again: then Qt resolves the name to that one.
bool PropertyDeclaredAgainBelow(std::string_view name, const TypeInfoRecord* owner, const TypeInfoRecord* described);
// The same question for many names: the names that the classes below a class declare, each
// class's read once. A description walking up a chain adds each class after listing it.
class PropertiesDeclaredBelow {
 public:
  PropertiesDeclaredBelow() = default;
  // The names of the classes from `described` up to `owner`, which is left out.
  PropertiesDeclaredBelow(const TypeInfoRecord* owner, const TypeInfoRecord* described);
  // Adds the names of a meta-object class's own table.
  void Add(const TypeInfoRecord* classRecord);
  bool Empty() const { return names_.empty(); }
  bool Contains(std::string_view name) const { return marks_.test(Mark(name)) && Listed(name); }

 private:
  // Most names differ from all below in length, first or last character already: a bit per
  // mix of the three marks the names below, and only a marked name is looked for.
  static std::size_t Mark(std::string_view name) {
    if (name.empty()) return 0;
    const auto first = static_cast<unsigned char>(name.front()), last = static_cast<unsigned char>(name.back());
    return (name.size() * 67 + first * 13 + last) % kMarks;
  }
  static constexpr std::size_t kMarks = 1024;
  bool Listed(std::string_view name) const;

  std::vector<std::string_view> names_;
  std::bitset<kMarks> marks_;
};

// Calls `visit(method)`, or `visit(method, declaringClass)`, for every method of
// `classRecord`'s listing, in listing order: along MetaObjectChain, each table in stored order,
// as ListedFor decides.
template <typename Visit>
void ForEachListedMethod(const TypeInfoRecord* classRecord, Visit visit) {
  for (const TypeInfoRecord* cls : MetaObjectChain(classRecord))
    ForEachOwnMethod(ReadClassMetaData(cls), [&](const MetaMethod& method) {
      if (!ListedFor(method, cls, classRecord)) return;
      if constexpr (std::is_invocable_v<Visit, const MetaMethod&, const TypeInfoRecord*>)
        visit(method, cls);
      else
        visit(method);
    });
}
