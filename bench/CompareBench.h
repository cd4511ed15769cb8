// SPDX-License-Identifier: MIT
#pragma once

// Registers the comparison figure and its baseline under these names.
inline constexpr const char* kCompareWidgets = "compare-widgets";
inline constexpr const char* kCompareWidgetsBaseline = "compare-widgets/read";

void RegisterCompareBenchmarks();
