// SPDX-License-Identifier: MIT
// Who uses a type, as script data: one line per use, or a JSON document.
#pragma once

#include "TypeUsers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

// One line per use: user, how and member (when there is one), tab-separated.
std::string TypeUsesText(const std::vector<TypeUse>& uses);
// {"$schema": ..., "name": name, "usedBy": [{"type", "how", "member" (when there is one)}, ...]}
nlohmann::ordered_json TypeUsesJson(std::string_view name, const std::vector<TypeUse>& uses);
