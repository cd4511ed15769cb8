// SPDX-License-Identifier: MIT
// The figures of kaleidex-describe, each a whole process of the tool against another one.
#pragma once

inline constexpr const char* kJsonListQt = "json-list-qt";
inline constexpr const char* kJsonListQtBaseline = "json-list-qt/text-list-baseline";

void RegisterToolBenchmarks();
