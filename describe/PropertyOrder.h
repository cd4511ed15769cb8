// SPDX-License-Identifier: MIT
// The order of a class's property listing: the insertion procedure over the slots in property
// index order, with CompareProperties. The comparison is no consistent order (two non-events of
// different kinds each compare as less than the other), so the result is what exactly that
// procedure yields; for large classes it is computed in O(n log n) from what it is known to
// yield.
#pragma once

#include "TypeInfo.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

using PropertyComparison = int (*)(const PropertyRecord* a, const PropertyRecord* b);
int CompareProperties(const PropertyRecord* a, const PropertyRecord* b);
void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare);

// The first eight characters of a name, upper-cased A to Z and zero beyond its end, as one
// number that orders as CompareTextAscii does wherever two such prefixes differ. Reads eight
// bytes from the name's start, which a name inside a block of records always has.
inline std::uint64_t NamePrefix(std::string_view name) {
  std::uint64_t bytes;
  std::memcpy(&bytes, name.data(), sizeof bytes);
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  if (name.size() < 8) bytes &= (std::uint64_t{1} << (8 * name.size())) - 1;
  // Bytes a to z lose their case bit; each test is made in the low seven bits, with the high
  // bit of the byte left for its result.
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7f, kHigh = 0x8080808080808080, kEach = 0x0101010101010101;
  const std::uint64_t low = bytes & kLow7;
  const std::uint64_t fromA = low + (0x80 - 'a') * kEach, pastZ = low + (0x80 - 'z' - 1) * kEach;
  const std::uint64_t lowerCase = fromA & ~pastZ & ~bytes & kHigh;
  return __builtin_bswap64(bytes ^ (lowerCase >> 2));
}

// What the order reads of a property, read once per listing. Trivial, so that a listing's
// array of them costs nothing to create.
struct PropertyKey {
  const PropertyRecord* Property;
  const char* NameStart;
  std::uint64_t Prefix;  // NamePrefix of the name
  std::uint8_t NameLength;
  std::uint8_t Kind;  // of the property's type
  std::string_view Name() const { return {NameStart, NameLength}; }
};
inline PropertyKey KeyOf(const PropertyRecord* property) {
  const std::string_view name = PropertyName(property);
  return {property, name.data(), NamePrefix(name), static_cast<std::uint8_t>(name.size()),
          RecordKind(PropertyTypeRecord(property))};
}
// CompareTextAscii on the keys' names, most often decided by their prefixes alone.
inline int CompareKeyNames(const PropertyKey& a, const PropertyKey& b) {
  if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix ? -1 : 1;
  return CompareTextAscii(a.Name(), b.Name());
}
// CompareProperties on keys: the one place of its rule.
inline int ComparePropertyKeys(const PropertyKey& a, const PropertyKey& b) {
  if (a.Kind != b.Kind) return a.Kind == tkMethod ? 1 : -1;
  return CompareKeyNames(a, b);
}

// The listing order of keys in index order: the insertion procedure, or above
// kRunSortThreshold keys, SortPropertyRuns, which gives the same order.
inline constexpr std::int32_t kRunSortThreshold = 64;
void OrderProperties(PropertyKey* keys, std::int32_t count);
// The insertion procedure's result in O(n log n): every event after every other property,
// sorted by name; the others sorted by name within each run of consecutive properties of one
// type kind (events left out), the runs in index order. Equal names keep their order.
void SortPropertyRuns(PropertyKey* keys, std::int32_t count);
