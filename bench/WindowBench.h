// SPDX-License-Identifier: MIT
#pragma once

inline constexpr const char* kSearchMiss = "search-miss";
inline constexpr const char* kSearchMissBaseline = "search-miss/substring-baseline";
inline constexpr const char* kSearchMissGrown = "search-miss/listed-16-times";
inline constexpr const char* kShowLongest = "show-longest";
inline constexpr const char* kShowLongestBaseline = "show-longest/set-text-baseline";
inline constexpr const char* kStartup = "startup";
inline constexpr const char* kStartupBaseline = "startup/bare-window-baseline";
inline constexpr const char* kPeakMemoryCounter = "peak_rss_kb";
inline constexpr const char* kQtSwitch = "qt-switch";
inline constexpr const char* kQtSearchMiss = "qt-search-miss";
inline constexpr const char* kQtSearchMissBaseline = "qt-search-miss/substring-baseline";
inline constexpr const char* kFilterKeystroke = "filter-keystroke";
inline constexpr const char* kFilterKeystrokeBaseline = "filter-keystroke/fixed-string-proxy-baseline";

// The window benchmarks need the application object; `program` is this executable, which
// the start-up benchmark runs again as a child.
void RegisterWindowBenchmarks(const char* program);
// Runs one start-up in this process when the arguments ask for it ("--startup-child=full" or
// "--startup-child=bare"), printing the peak memory in kilobytes, or a start-up followed by a
// switch to the Qt library ("--startup-child=qt-switch"), printing the switch's microseconds;
// returns false otherwise.
bool RunStartupChild(int argc, char** argv);
