// SPDX-License-Identifier: MIT
#include "QtModules.h"

#include <dlfcn.h>

#include <map>

// Serves the generated module table in two ways: a look-up from class name to module, indexed once
// on first use, and a pass that resolves exported symbols into meta-objects in table order.
std::string_view QtModuleOfClass(std::string_view className) {
  static const std::map<std::string_view, std::string_view> modules = [] {
    std::map<std::string_view, std::string_view> byClass;
    // The first module to list a class name keeps it, as emplace ignores later duplicates. The
    // views point into the table's strings, which must outlive this map.
    for (const QtModule& module : InstalledQtModules())
      for (const QtModuleMetaObject& entry : module.MetaObjects) byClass.emplace(entry.ClassName, module.Name);
    return byClass;
  }();
  const auto found = modules.find(className);
  return found != modules.end() ? found->second : std::string_view();
}

LoadedMetaObjects LoadMetaObjects(const std::vector<QtModule>& modules) {
  LoadedMetaObjects loaded;
  for (const QtModule& module : modules) {
    // Never closed: the records and the meta-objects live for the whole run.
    void* library = dlopen(module.Library, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
      // dlerror clears its message when read, so one call's result is kept for both the test and
      // the text.
      const char* reason = dlerror();
      loaded.Notices.push_back(std::string("Qt module ") + module.Name +
                               " left out: " + (reason != nullptr ? reason : module.Library));
      continue;
    }
    for (const QtModuleMetaObject& entry : module.MetaObjects)
      if (const void* symbol = dlsym(library, entry.Symbol))
        loaded.MetaObjects.push_back({module.Name, entry.Kind, static_cast<const QMetaObject*>(symbol)});
    for (const QtEnumSign& e : module.Enums)
      if (e.Unsigned) loaded.UnsignedEnums.insert(e.Name);
  }
  return loaded;
}
