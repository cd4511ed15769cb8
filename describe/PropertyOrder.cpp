// SPDX-License-Identifier: MIT
#include "PropertyOrder.h"

#include <algorithm>
#include <vector>

namespace {

// Puts properties in listing order, by insertion for short lists and by a partition and stable
// sorts for long ones. Both ways must agree, so a change to the comparison or to this loop needs a
// matching one in SortPropertyRuns.
template <typename Item, typename Compare>
void InsertionSortBy(Item* items, std::int32_t count, Compare compare) {
  for (std::int32_t i = 1; i < count; ++i) {
    const Item x = items[i];
    std::int32_t j = i;
    // Stops at the first item that is not greater, so equal names keep their order and a non-event
    // of another kind blocks the way: integer B, string Z, integer A stays as it is.
    while (j > 0 && compare(items[j - 1], x) > 0) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = x;
  }
}

bool NameBefore(const PropertyKey& a, const PropertyKey& b) { return CompareKeyNames(a, b) < 0; }

}  // namespace

int CompareProperties(const PropertyRecord* a, const PropertyRecord* b) {
  return ComparePropertyKeys(KeyOf(a), KeyOf(b));
}

void InsertionSort(const PropertyRecord** slots, std::int32_t count, PropertyComparison compare) {
  InsertionSortBy(slots, count, compare);
}

void OrderProperties(PropertyKey* keys, std::int32_t count) {
  if (count > kRunSortThreshold)
    SortPropertyRuns(keys, count);
  else
    InsertionSortBy(keys, count, ComparePropertyKeys);
}

void SortPropertyRuns(PropertyKey* keys, std::int32_t count) {
  PropertyKey* const end = keys + count;
  // Events leave first, so that integers B and A with an event between them form one run and come
  // out as A, B.
  PropertyKey* const events =
      std::stable_partition(keys, end, [](const PropertyKey& key) { return key.Kind != tkMethod; });
  for (PropertyKey* run = keys; run != events;) {
    const std::uint8_t kind = run->Kind;
    PropertyKey* const runEnd = std::find_if(run, events, [kind](const PropertyKey& key) { return key.Kind != kind; });
    std::stable_sort(run, runEnd, NameBefore);
    run = runEnd;
  }
  std::stable_sort(events, end, NameBefore);
}
