// SPDX-License-Identifier: MIT
#pragma once

// Registers the byte-reading figure and its loaded-file baseline under these names.
inline constexpr const char* kStaticReadWidgets = "static-read-widgets";
inline constexpr const char* kStaticReadWidgetsBaseline = "static-read-widgets/loaded";

void RegisterStaticReadBenchmarks();
