// SPDX-License-Identifier: MIT
#pragma once

inline constexpr const char* kDescribeAll = "describe-all";
inline constexpr const char* kDescribeAllBaseline = "describe-all/copy-baseline";
inline constexpr const char* kDescribeListedOnce = "describe-each/listed-once";
inline constexpr const char* kDescribeGrown = "describe-each/listed-16-times";
// How many times over the growth figures list the class library's types.
inline constexpr int kGrowth = 16;

void RegisterDescribeBenchmarks();
