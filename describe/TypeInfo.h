// Run-time type information records: their layout and the three operations the describer uses.
//
// A record is a run of packed little-endian bytes: Kind (8 bits), Name (short string), then the
// data of its kind. A reference is a signed 32-bit distance from the reference field itself to
// the record it names; 0 means none. Self-relative references keep a block valid wherever it
// lies in memory and let a reader follow them without knowing where the block starts.
#pragma once

#include "TextRules.h"

#include <cstdint>
#include <string_view>

enum TTypeKind : std::uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
  tkMethod, tkWChar, tkLString, tkLWString, tkVariant
};
enum TOrdType : std::uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong };
enum TFloatType : std::uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum TMethodKind : std::uint8_t { mkProcedure, mkFunction };

// Parameter flag bits of a method parameter entry.
enum ParameterFlagBits : std::uint8_t { pfVar = 1, pfConst = 2, pfArray = 4 };

// Opaque handles: only ever pointers into a block of records.
struct TypeInfoRecord { TypeInfoRecord() = delete; };
struct PropertyRecord { PropertyRecord() = delete; };

namespace typeinfo {

// Field readers. All read unaligned little-endian bytes.
std::uint8_t ReadU8(const std::uint8_t* p);
std::uint16_t ReadU16(const std::uint8_t* p);
std::int16_t ReadS16(const std::uint8_t* p);
std::int32_t ReadS32(const std::uint8_t* p);
// Follows the reference stored at p; nullptr for none.
const std::uint8_t* ReadReference(const std::uint8_t* p);
// The short string at p; *next (when given) is set to the byte after its last character.
std::string_view ReadShortString(const std::uint8_t* p, const std::uint8_t** next = nullptr);

inline const std::uint8_t* Bytes(const TypeInfoRecord* r) { return reinterpret_cast<const std::uint8_t*>(r); }
inline const std::uint8_t* Bytes(const PropertyRecord* r) { return reinterpret_cast<const std::uint8_t*>(r); }
inline const TypeInfoRecord* AsRecord(const std::uint8_t* p) { return reinterpret_cast<const TypeInfoRecord*>(p); }

// Byte offsets of the class data fields.
constexpr int kClassReferenceSize = 4;
constexpr int kPropertyAccessSize = 20;  // reader, writer, stored, index, default

}  // namespace typeinfo

// The record's Kind byte, as stored (a well-formed record holds a TTypeKind value).
std::uint8_t RecordKind(const TypeInfoRecord* record);
std::string_view RecordName(const TypeInfoRecord* record);

// Start of the kind-specific data: right after the name.
const std::uint8_t* KindData(const TypeInfoRecord* record);

// The name of value `value` of an enumeration (base or subrange), taken from its base's name
// list. A value outside the base's range gives the empty name.
std::string_view EnumValueName(const TypeInfoRecord* record, std::int32_t value);

// Fills slots[0 .. PropertyCount-1] with the class's published properties by index, the most
// derived record of each index winning. The caller supplies exactly PropertyCount slots.
void CollectProperties(const TypeInfoRecord* classRecord, const PropertyRecord** slots);

// Decoded kind-specific data, as the describer and listings read it.
struct OrdinalData {
  std::uint8_t StorageType;
  std::int32_t RangeLow;
  std::int32_t RangeHigh;
  const TypeInfoRecord* BaseRecord;  // tkEnumeration only
  const std::uint8_t* ValueNames;    // tkEnumeration base records only
};
OrdinalData ReadOrdinalData(const TypeInfoRecord* record);

struct SetData {
  std::uint8_t StorageType;
  const TypeInfoRecord* CompType;
};
SetData ReadSetData(const TypeInfoRecord* record);

struct ClassData {
  const TypeInfoRecord* ParentRecord;
  std::int16_t PropertyCount;
  std::string_view UnitName;
  std::uint16_t OwnPropertyCount;
  const PropertyRecord* OwnProperties;  // first of OwnPropertyCount records back to back
};
ClassData ReadClassData(const TypeInfoRecord* record);

struct MethodData {
  std::uint8_t MethodKind;
  std::uint8_t ParameterCount;
  const std::uint8_t* Parameters;  // first parameter entry
};
MethodData ReadMethodData(const TypeInfoRecord* record);

// One parameter entry; `next` points to the following entry (or to ResultTypeName).
struct MethodParameter {
  std::uint8_t ParameterFlags;
  std::string_view ParameterName;
  std::string_view ParameterTypeName;
  const std::uint8_t* Next;
};
MethodParameter ReadMethodParameter(const std::uint8_t* entry);
// ResultTypeName of a mkFunction record (empty for a procedure).
std::string_view MethodResultTypeName(const TypeInfoRecord* record);

// Property record fields.
const TypeInfoRecord* PropertyTypeRecord(const PropertyRecord* property);
std::uint16_t PropertyIndex(const PropertyRecord* property);
std::string_view PropertyName(const PropertyRecord* property);
const PropertyRecord* NextProperty(const PropertyRecord* property);

