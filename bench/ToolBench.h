// SPDX-License-Identifier: MIT
#pragma once

inline constexpr const char* kQtOneName = "tool/qt-one-name";
inline constexpr const char* kToolVersion = "tool/version";
inline constexpr const char* kBigList = "tool/big-list";
inline constexpr const char* kBigListSymbols = "tool/big-list-symbols";
inline constexpr const char* kJsonListQt = "tool/json-list-qt";
inline constexpr const char* kJsonListQtBaseline = "tool/json-list-qt/text-list-baseline";

// The baseline child of the big-list figure: `--symbols-child=PATH` reads the file's dynamic
// symbols and prints how many meta-objects they name. False for any other arguments.
bool RunSymbolsChild(int argc, char** argv);

// Figures of whole kaleidex-describe processes, each run in a child of its own.
void RegisterToolBenchmarks(const char* program);
