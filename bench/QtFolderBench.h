// SPDX-License-Identifier: MIT
#pragma once

inline constexpr const char* kQtFolderOpen = "qt-dir-open/debian-13";
inline constexpr const char* kQtFolderOpenBaseline = "qt-dir-open/machine-qt";

// Opening unpacked Debian 13 Qt as a folder, against reading and building the machine's Qt
// library from its folder; nothing registered when the unpacked Qt is not in the build tree.
void RegisterQtFolderBenchmarks();
