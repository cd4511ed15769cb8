// SPDX-License-Identifier: MIT
#include "TypeListing.h"

#include "PlatformEnumerations.h"

// Builds the whole list in one string, passing over entries without a record. Names and units go
// through `field` when it is given, while the kind words are appended as they stand; kinds without
// a unit get two columns.
std::string LongTypeList(std::span<const CatalogEntry> entries, std::string (*field)(std::string_view)) {
  std::string text;
  const auto append = [&](std::string_view value) { field != nullptr ? text.append(field(value)) : text.append(value); };
  for (const CatalogEntry& entry : entries) {
    if (entry.Record == nullptr) continue;
    const std::uint8_t kind = RecordKind(entry.Record);
    append(entry.Name);
    text.append("\t").append(TypeKindName(kind));
    if (kind == tkClass) text.append("\t"), append(ReadClassData(entry.Record).UnitName);
    if (kind == tkNamespace) text.append("\t"), append(ReadNamespaceData(entry.Record).UnitName);
    text.push_back('\n');
  }
  return text;
}
