// SPDX-License-Identifier: MIT
// The tests' oracle of the Qt library: the live QMetaObject of each class it lists, from the
// class's module library loaded by the test (the product reads the modules' bytes, never
// loads them).
#pragma once

#include "QtLibrary.h"

#include <QMetaObject>

#include <dlfcn.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The Itanium name of Name::staticMetaObject.
inline std::string StaticMetaObjectSymbol(std::string_view qualifiedName) {
  std::string symbol = "_ZN";
  for (std::size_t start = 0;;) {
    const std::size_t end = qualifiedName.find("::", start);
    const std::string_view part = qualifiedName.substr(start, end - start);
    symbol += std::to_string(part.size()) + std::string(part);
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return symbol + "16staticMetaObjectE";
}

// "QtGui" is libQt6Gui.so.6, loaded once for the run.
inline void* LiveQtModule(const std::string& module) {
  static std::map<std::string, void*> handles;
  const auto [at, fresh] = handles.emplace(module, nullptr);
  if (fresh) at->second = dlopen(("libQt6" + module.substr(2) + ".so.6").c_str(), RTLD_LAZY | RTLD_LOCAL);
  return at->second;
}

inline const QMetaObject* LiveQtMetaObject(const std::string& module, std::string_view className) {
  void* library = LiveQtModule(module);
  return library != nullptr
             ? static_cast<const QMetaObject*>(dlsym(library, StaticMetaObjectSymbol(className).c_str()))
             : nullptr;
}

// The listed class of that name, from the module the Qt library lists it under.
inline const QMetaObject* LiveQtMetaObject(std::string_view className) {
  for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects)
    if (m.ClassName == className) return LiveQtMetaObject(m.Unit, className);
  return nullptr;
}

// Every meta-object the Qt library lists, live, in its order.
inline std::vector<const QMetaObject*> LiveQtLibraryMetaObjects() {
  std::vector<const QMetaObject*> live;
  for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects)
    if (const QMetaObject* found = LiveQtMetaObject(m.Unit, m.ClassName)) live.push_back(found);
  return live;
}
