#pragma once

inline constexpr const char* kDescribeAll = "describe-all";
inline constexpr const char* kDescribeAllBaseline = "describe-all/copy-baseline";

void RegisterDescribeBenchmarks();
