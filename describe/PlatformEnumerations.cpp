// SPDX-License-Identifier: MIT
#include "PlatformEnumerations.h"

#include <array>
#include <cstddef>

// Builds the records of six enumerations on first use and answers name lookups from them. The
// record functions each keep a pointer into that one block, and the two name functions each fill a
// table of 256 names through those pointers. Each step is a function-local static, so the first
// call builds whatever it depends on, whichever function is called first.
const TypeInfoBlock& PlatformEnumerationTypes() {
  static const TypeInfoBlock block = [] {
    TypeInfoBuilder b;
    // A name's place in the list is its number, with tkUnknown at 0, so the order must match the
    // constants that the records' bytes hold.
    b.Enumeration("TTypeKind",
                  "(tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, "
                  "tkMethod, tkWChar, tkLString, tkLWString, tkVariant)");
    b.Enumeration("TOrdType", "(otSByte, otUByte, otSWord, otUWord, otSLong)");
    b.Enumeration("TFloatType", "(ftSingle, ftDouble, ftExtended, ftComp, ftCurr)");
    b.Enumeration("TMethodKind", "(mkProcedure, mkFunction)");
    // The meta-object system's kinds and integer storage, numbered from kFirstMetaTypeKind
    // and kFirstWideOrdType on.
    b.Enumeration("TMetaTypeKind", "(tkNamespace, tkEnumerator, tkFlags, tkValueType, tkInt64)");
    b.Enumeration("TWideOrdType", "(otULong, otSQWord, otUQWord)");
    return b.Build();
  }();
  return block;
}

// Looked up once each: the describer asks for them on every line.
const TypeInfoRecord* TypeKindRecord() {
  // The pointer stays good because the block is itself a static and is not rebuilt.
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TTypeKind");
  return record;
}
const TypeInfoRecord* OrdTypeRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TOrdType");
  return record;
}
const TypeInfoRecord* FloatTypeRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TFloatType");
  return record;
}
const TypeInfoRecord* MethodKindRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TMethodKind");
  return record;
}
const TypeInfoRecord* MetaTypeKindRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TMetaTypeKind");
  return record;
}
const TypeInfoRecord* WideOrdTypeRecord() {
  static const TypeInfoRecord* const record = PlatformEnumerationTypes().Find("TWideOrdType");
  return record;
}

namespace {

// Every byte's name under `nameOf`, read once: the describer prints one in every description.
template <typename NameOf>
std::array<std::string_view, 256> NamesOfEveryByte(NameOf nameOf) {
  // One entry for each value of a byte, so the callers index without a range check. The entries
  // are views, not copies, so the text they refer to must outlive the table.
  std::array<std::string_view, 256> names;
  // The counter is wider than a byte, as a byte would wrap to 0 before reaching 256 and the loop
  // would not end.
  for (std::size_t value = 0; value < names.size(); ++value) names[value] = nameOf(static_cast<std::uint8_t>(value));
  return names;
}

}  // namespace

std::string_view TypeKindName(std::uint8_t kind) {
  static const std::array<std::string_view, 256> names = NamesOfEveryByte([](std::uint8_t value) {
    // The second enumeration counts from 0 again, hence the subtraction: kFirstMetaTypeKind + 2
    // looks up 2, which is tkFlags.
    if (value >= kFirstMetaTypeKind) return EnumValueName(MetaTypeKindRecord(), value - kFirstMetaTypeKind);
    return EnumValueName(TypeKindRecord(), value);
  });
  return names[kind];
}

std::string_view OrdTypeName(std::uint8_t storage) {
  static const std::array<std::string_view, 256> names = NamesOfEveryByte([](std::uint8_t value) {
    // Split in the same way: kFirstWideOrdType + 1 looks up 1, which is otSQWord.
    if (value >= kFirstWideOrdType) return EnumValueName(WideOrdTypeRecord(), value - kFirstWideOrdType);
    return EnumValueName(OrdTypeRecord(), value);
  });
  return names[storage];
}
