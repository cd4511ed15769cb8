// SPDX-License-Identifier: MIT
// A Qt 6 installation read from its files' bytes, never loaded: every module library in its
// library folder, each with the meta-objects that are public. Public are those that Qt's
// metatypes file of the module names from a header installed in the module's include folder;
// where either is missing, those whose staticMetaObject symbol is not of Qt's private API.
#pragma once

#include "ElfImage.h"
#include "MetaObjectModel.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct QtInstallationFolders {
  std::string Libraries;  // where libQt6*.so.6 lie
  std::string MetaTypes;  // Qt's metatypes files; empty or absent where no -dev package is
  std::string Headers;    // one folder per module ("QtCore"); empty or absent likewise
};

struct QtModuleLibrary {
  std::string Module;  // "QtGui": the unit of its public types
  std::string Path;    // ".../libQt6Gui.so.6"
};

// The folders of the Qt installation at `root`: a prefix of Qt's installer (root/lib/libQt6*.so.6,
// its metatypes files in root/metatypes or root/lib/metatypes, its headers in root/include) or a
// Debian-style root (root/usr/lib/TRIPLET/libQt6*.so.6, the metatypes files in
// root/usr/lib/TRIPLET/qt6/metatypes or root/usr/lib/TRIPLET/metatypes, the headers in
// root/usr/include/TRIPLET/qt6). nullopt where neither holds a Qt 6 module library.
std::optional<QtInstallationFolders> QtInstallationAt(const std::string& root);

// What QtInstallationAt looks for, for the line that says it found none.
inline constexpr const char* kQtInstallationLayouts = "lib/libQt6*.so.6 or usr/lib/TRIPLET/libQt6*.so.6";

// Every libQt6NAME.so.6 in `folder`, A to Z by module; none for a folder that is not there.
std::vector<QtModuleLibrary> FindQtModuleLibraries(const std::string& folder);

// The version that QtCore's library in `folder` is installed under ("6.8.2" of a link
// libQt6Core.so.6 to libQt6Core.so.6.8.2), without reading it; empty when its name says none.
std::string QtVersionInFolder(const std::string& folder);

// The public classes of a module by the rule: each exported staticMetaObject whose symbol
// version is not Qt_6_PRIVATE_API, save the classes Qt exports from a private header without
// marking them.
std::set<std::string> PublicClassesByRule(const ElfImage& image);

// The public classes of a module as its metatypes file names them; nullopt where the module's
// metatypes file or its include folder is not installed.
std::optional<std::set<std::string>> PublicClassesByMetaTypes(const QtInstallationFolders& folders,
                                                              const std::string& module);

struct QtInstallationRead {
  // The public meta-objects of every module, A to Z by module, each under its module; the
  // others that they derive from among the ancestors, under their file.
  MetaObjectList List;
  std::vector<std::string> Modules;  // the modules read: "QtCore", "QtGui"
  std::vector<std::string> Notices;  // one line for each module whose file could not be read
  // Of QtCore's file (else of the first module read): what the Qt was built for. The version
  // from the name the library file is installed under ("6.8.2" of libQt6Core.so.6.8.2), else
  // the newest Qt_6.N version it defines ("6.8"); empty when neither tells.
  std::string QtVersion;
  std::uint16_t Machine = 0;
  bool BigEndian = false;
};

// Reads every module library of the installation. A file that cannot be read is left out with
// a notice; a library without meta-objects is simply not listed.
QtInstallationRead ReadQtInstallation(const QtInstallationFolders& folders);
