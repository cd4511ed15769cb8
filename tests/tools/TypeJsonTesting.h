// SPDX-License-Identifier: MIT
// Records' JSON as data, read back from the text the writer makes: one type, and a document of
// types in the order given. Read back and laid out again by the JSON library, a text must be
// the same bytes.
#pragma once

#include "CatalogEntry.h"
#include "JsonStream.h"
#include "TypeJson.h"
#include "TypesDocumentWriter.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

inline nlohmann::ordered_json TypeJson(const TypeInfoRecord* record, bool includeAncestors) {
  std::string text;
  JsonStream json(text);
  WriteTypeJson(json, record, includeAncestors);
  return nlohmann::ordered_json::parse(text);
}

inline nlohmann::ordered_json TypesDocument(std::span<const CatalogEntry> entries, bool includeAncestors,
                                            std::string_view library = {}) {
  std::string text;
  TypesDocumentWriter document([&text](std::string_view part) { text += part; }, includeAncestors, library);
  for (const CatalogEntry& entry : entries)
    if (entry.Record != nullptr) document.Add(entry.Record);
  document.Finish();
  return nlohmann::ordered_json::parse(text);
}
