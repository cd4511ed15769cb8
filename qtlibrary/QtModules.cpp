// SPDX-License-Identifier: MIT
#include "QtModules.h"

#include "QtLibrary.h"

#include <map>
#include <set>

void MarkUnsignedEnums(MetaObjectList& list, const std::vector<QtEnumSign>& signs) {
  std::set<std::string_view> unsignedEnums;
  for (const QtEnumSign& sign : signs)
    if (sign.Unsigned) unsignedEnums.insert(sign.Name);
  for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (MetaObjectModel& m : *part)
      for (MetaEnumModel& e : m.Enums)
        if (unsignedEnums.count(m.ClassName + "::" + e.EnumName)) e.Signedness = EnumSignedness::Unsigned;
}

std::string_view QtModuleOfClass(std::string_view className) {
  static const std::map<std::string, std::string, std::less<>> modules = [] {
    std::map<std::string, std::string, std::less<>> byClass;
    for (const MetaObjectModel& m : QtLibraryMetaObjects().MetaObjects) byClass.emplace(m.ClassName, m.Unit);
    return byClass;
  }();
  const auto found = modules.find(className);
  return found != modules.end() ? std::string_view(found->second) : std::string_view();
}
