// SPDX-License-Identifier: MIT
// A Qt installation made up by a test: a folder laid out as Qt's installer lays out its prefix.
#pragma once

#include "TemporaryDirectory.h"

#include <QLibraryInfo>

#include <filesystem>
#include <string>

// Links this machine's Core, Gui and Widgets into the prefix's lib/.
inline void LinkMachineQtInto(const TTemporaryDirectory& prefix) {
  const std::string libraries = QLibraryInfo::path(QLibraryInfo::LibrariesPath).toStdString();
  std::filesystem::create_directories(prefix / "lib");
  for (const char* module : {"Core", "Gui", "Widgets"}) {
    const std::string name = std::string("libQt6") + module + ".so.6";
    std::filesystem::create_symlink(libraries + "/" + name, prefix / "lib/" + name);
  }
}
