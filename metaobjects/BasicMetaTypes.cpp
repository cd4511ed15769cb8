// SPDX-License-Identifier: MIT
#include "BasicMetaTypes.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>

namespace {

// Maps numeric ids of basic meta types to functions that write the matching type information
// through a TypeInfoBuilder. FindBasicMetaType picks the table row by binary search, and the row's
// function then chooses the kind, storage size and bounds for the name it is given. Most bounds
// are fixed, but those of long, ulong and char follow the platform being compiled for.
constexpr std::uint64_t kAllBits = std::numeric_limits<std::uint64_t>::max();
// WideOrdinal takes its bounds unsigned, so the signed minimum travels as the bit pattern
// 0x8000000000000000, which is larger than kInt64High until it is read as signed.
constexpr std::uint64_t kInt64Low = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min());
constexpr std::uint64_t kInt64High = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
// True on 64-bit Linux, false on Windows, where long has 4 bytes.
constexpr bool kWideLong = sizeof(long) == 8;

void SignedLong(TypeInfoBuilder& b, std::string_view name) {
  if (kWideLong)
    b.WideOrdinal(name, otSQWord, kInt64Low, kInt64High);
  else
    b.Ordinal(name, tkInteger, otSLong, INT_MIN, INT_MAX);
}

void UnsignedLong(TypeInfoBuilder& b, std::string_view name) {
  // The wide form serves both widths, because even the 4-byte maximum, 4294967295, does not fit a
  // signed 32-bit integer.
  b.WideOrdinal(name, kWideLong ? otUQWord : otULong, 0, kWideLong ? kAllBits : UINT_MAX);
}

using B = TypeInfoBuilder&;
using N = std::string_view;

// By id, so that a search halves.
constexpr BasicMetaType kBasicMetaTypes[] = {
    {1, "bool", [](B b, N n) { b.Enumeration(n, "(false, true)"); }},
    {2, "int", [](B b, N n) { b.Ordinal(n, tkInteger, otSLong, INT_MIN, INT_MAX); }},
    {3, "uint", [](B b, N n) { b.WideOrdinal(n, otULong, 0, UINT_MAX); }},
    {4, "qlonglong", [](B b, N n) { b.WideOrdinal(n, otSQWord, kInt64Low, kInt64High); }},
    {5, "qulonglong", [](B b, N n) { b.WideOrdinal(n, otUQWord, 0, kAllBits); }},
    {6, "double", [](B b, N n) { b.Float(n, ftDouble); }},
    {7, "QChar", [](B b, N n) { b.Ordinal(n, tkWChar, otUWord, 0, 0xFFFF); }},
    {10, "QString", [](B b, N n) { b.KindOnly(n, tkLWString); }},
    {12, "QByteArray", [](B b, N n) { b.KindOnly(n, tkLString); }},
    {32, "long", SignedLong},
    {33, "short", [](B b, N n) { b.Ordinal(n, tkInteger, otSWord, SHRT_MIN, SHRT_MAX); }},
    {34, "char", [](B b, N n) { b.Ordinal(n, tkChar, CHAR_MIN < 0 ? otSByte : otUByte, CHAR_MIN, CHAR_MAX); }},
    {35, "ulong", UnsignedLong},
    {36, "ushort", [](B b, N n) { b.Ordinal(n, tkInteger, otUWord, 0, USHRT_MAX); }},
    {37, "uchar", [](B b, N n) { b.Ordinal(n, tkInteger, otUByte, 0, UCHAR_MAX); }},
    {38, "float", [](B b, N n) { b.Float(n, ftSingle); }},
    {40, "signed char", [](B b, N n) { b.Ordinal(n, tkInteger, otSByte, SCHAR_MIN, SCHAR_MAX); }},
    {41, "QVariant", [](B b, N n) { b.KindOnly(n, tkVariant); }},
    {56, "char16_t", [](B b, N n) { b.Ordinal(n, tkWChar, otUWord, 0, 0xFFFF); }},
    {57, "char32_t", [](B b, N n) { b.WideOrdinal(n, otULong, 0, UINT_MAX); }},
};

}  // namespace

const BasicMetaType* FindBasicMetaType(std::int32_t id) {
  // Relies on the rows ascending by Id. The search stops at the first row not below the wanted id:
  // 8 lands on the row of 10, and 58 on the end.
  const auto found = std::lower_bound(std::begin(kBasicMetaTypes), std::end(kBasicMetaTypes), id,
                                      [](const BasicMetaType& type, std::int32_t wanted) { return type.Id < wanted; });
  // The end test must come first, as there is no row to read there; the Id test turns a near miss
  // such as 8 into null.
  return found != std::end(kBasicMetaTypes) && found->Id == id ? found : nullptr;
}
