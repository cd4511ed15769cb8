// SPDX-License-Identifier: MIT
// Qt's installed modules and their public meta-objects, as qt-metatypes-list read them from
// Qt's metatypes files at build time. Each meta-object is found at run time by its exported
// symbol in the module's library, so the program links no module for it.
#pragma once

#include "LiveMetaObjects.h"

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct QtModuleMetaObject {
  MetaObjectKind Kind;
  const char* ClassName;  // "QFileDialog", "Qt"
  const char* Symbol;     // its staticMetaObject's exported name
};

// Whether the compiler gave an enum an unsigned underlying type: its meta-object keeps only
// each value's bits, and Qt's meta type of the enum is reachable only where a member uses it.
template <typename Enum>
constexpr bool UnsignedEnum = std::is_unsigned_v<std::underlying_type_t<Enum>>;

struct QtEnumSign {
  const char* Name;  // qualified: "Qt::KeyboardModifier"
  bool Unsigned;
};

struct QtModule {
  const char* Name;     // "QtNetwork": the unit of its types
  const char* Library;  // "libQt6Network.so.6"
  std::vector<QtModuleMetaObject> MetaObjects;
  std::vector<QtEnumSign> Enums;  // every enum its meta-objects declare
};

// Every module with metatypes of the Qt built against. Generated at build time.
const std::vector<QtModule>& InstalledQtModules();

// The module of one of the installed modules' public meta-objects ("QtCore" for "QObject");
// empty for any other name.
std::string_view QtModuleOfClass(std::string_view className);

struct LoadedMetaObjects {
  std::vector<ListedMetaObject> MetaObjects;  // in the order of the modules
  std::vector<std::string> Notices;           // one line for each module left out
  std::set<std::string> UnsignedEnums;        // of the modules opened
};

// Opens each module's library (the linked ones are already open) and finds each meta-object by
// its symbol. A library that cannot be opened leaves its module out with a notice; a symbol
// the library does not export leaves its meta-object out.
LoadedMetaObjects LoadMetaObjects(const std::vector<QtModule>& modules);
