// SPDX-License-Identifier: MIT
#pragma once

inline constexpr const char* kQtOneName = "tool/qt-one-name";
inline constexpr const char* kToolVersion = "tool/version";

// Figures of whole kaleidex-describe processes, each run in a child of its own.
void RegisterToolBenchmarks();
