// SPDX-License-Identifier: MIT
#include "TypeListing.h"

#include "PlatformEnumerations.h"

// Writes one tab-separated line for each entry that has a record: name, kind and, for classes and
// namespaces alone, the unit, so readers must accept two or three columns.
std::string LongTypeList(std::span<const CatalogEntry> entries) {
  std::string text;
  for (const CatalogEntry& entry : entries) {
    if (entry.Record == nullptr) continue;
    const std::uint8_t kind = RecordKind(entry.Record);
    text.append(entry.Name).append("\t").append(TypeKindName(kind));
    if (kind == tkClass) text.append("\t").append(ReadClassData(entry.Record).UnitName);
    if (kind == tkNamespace) text.append("\t").append(ReadNamespaceData(entry.Record).UnitName);
    text.push_back('\n');
  }
  return text;
}
