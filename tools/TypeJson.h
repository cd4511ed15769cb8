// SPDX-License-Identifier: MIT
// Type-information records as JSON data: what a record holds, field by field, for scripts that
// read types rather than description text. Works on any library's records.
#pragma once

#include "CatalogEntry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The "$schema" of every document the records make: the id of the schema that describes them,
// which names the version of their format.
inline constexpr std::string_view kDocumentSchema = "urn:kaleidex:describe:2";

class JsonStream;

// One type: "name", "kind" and the fields of its kind, written as one JSON object where the
// stream stands. A class always names its "ancestors", nearest first; with `includeAncestors`
// it also carries its "parent" as a nested object of the same shape (null at the root). A set
// carries its element type as a nested object.
void WriteTypeJson(JsonStream& json, const TypeInfoRecord* record, bool includeAncestors);

// The text of a document: indented by two blanks, ending in a line end. Names are 8-bit text; a
// byte sequence that is not UTF-8 is written as U+FFFD rather than making invalid JSON.
std::string JsonText(const nlohmann::ordered_json& document);
