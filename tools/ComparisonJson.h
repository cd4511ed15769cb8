// SPDX-License-Identifier: MIT
// A comparison of two libraries as one JSON document, for scripts and CI gates.
#pragma once

#include "LibraryComparison.h"

#include <nlohmann/json.hpp>

#include <string_view>

// The "$schema" of a comparison document.
inline constexpr std::string_view kComparisonSchema = "urn:kaleidex:compare:1";

// {"$schema", "old", "new" (the libraries' titles), "incompatible", "changes": [{"type",
// "typeChange", "change", "mark", "memberKind", "member", "old", "new", "verdict"}, ...]}, the
// changes in the order of the text.
nlohmann::ordered_json ComparisonJson(std::string_view oldTitle, std::string_view newTitle,
                                      const LibraryComparison& comparison);
