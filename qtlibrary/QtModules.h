// SPDX-License-Identifier: MIT
// Qt's installed modules and their public meta-objects, as qt-metatypes-list read them from
// Qt's metatypes files at build time. Each meta-object is found at run time by its exported
// symbol in the module's library, so the program links no module for it.
#pragma once

#include "MetaObjectLibrary.h"

#include <string>
#include <string_view>
#include <vector>

struct QtModuleMetaObject {
  MetaObjectKind Kind;
  const char* ClassName;  // "QFileDialog", "Qt"
  const char* Symbol;     // its staticMetaObject's exported name
};

struct QtModule {
  const char* Name;     // "QtNetwork": the unit of its types
  const char* Library;  // "libQt6Network.so.6"
  std::vector<QtModuleMetaObject> MetaObjects;
};

// Every module with metatypes of the Qt built against. Generated at build time.
const std::vector<QtModule>& InstalledQtModules();

// The module of one of the installed modules' public meta-objects ("QtCore" for "QObject");
// empty for any other name.
std::string_view QtModuleOfClass(std::string_view className);

struct LoadedMetaObjects {
  std::vector<ListedMetaObject> MetaObjects;  // in the order of the modules
  std::vector<std::string> Notices;           // one line for each module left out
};

// Opens each module's library (the linked ones are already open) and finds each meta-object by
// its symbol. A library that cannot be opened leaves its module out with a notice; a symbol
// the library does not export leaves its meta-object out.
LoadedMetaObjects LoadMetaObjects(const std::vector<QtModule>& modules);
