// SPDX-License-Identifier: MIT
// The order of a class's property listing: the insertion procedure over the slots in property
// index order, with CompareProperties. The comparison is no consistent order (two non-events of
// different kinds each compare as less than the other), so the result is what exactly that
// procedure yields; for large classes it is computed in O(n log n) from what it is known to
// yield.
#pragma once

#include "TypeInfo.h"

#include <cstdint>
#include <string_view>

using PropertyComparison = int (*)(const PropertyRecord* a, const PropertyRecord* b);
int CompareProperties(const PropertyRecord* a, const PropertyRecord* b);
void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare);

// What the order reads of a property, read once per listing. Trivial, so that a listing's
// array of them costs nothing to create.
struct PropertyKey {
  const PropertyRecord* Property;
  const char* NameStart;
  std::uint8_t NameLength;
  std::uint8_t Kind;  // of the property's type
  std::string_view Name() const { return {NameStart, NameLength}; }
};
inline PropertyKey KeyOf(const PropertyRecord* property) {
  const std::string_view name = PropertyName(property);
  return {property, name.data(), static_cast<std::uint8_t>(name.size()), RecordKind(PropertyTypeRecord(property))};
}
// CompareProperties on keys: the one place of its rule.
inline int ComparePropertyKeys(const PropertyKey& a, const PropertyKey& b) {
  if (a.Kind != b.Kind) return a.Kind == tkMethod ? 1 : -1;
  return CompareTextAscii(a.Name(), b.Name());
}

// The listing order of keys in index order: the insertion procedure, or above
// kRunSortThreshold keys, SortPropertyRuns, which gives the same order.
inline constexpr std::int32_t kRunSortThreshold = 64;
void OrderProperties(PropertyKey* keys, std::int32_t count);
// The insertion procedure's result in O(n log n): every event after every other property,
// sorted by name; the others sorted by name within each run of consecutive properties of one
// type kind (events left out), the runs in index order. Equal names keep their order.
void SortPropertyRuns(PropertyKey* keys, std::int32_t count);
