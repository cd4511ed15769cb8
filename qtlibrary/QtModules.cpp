// SPDX-License-Identifier: MIT
#include "QtModules.h"

#include <set>

// Gathers the unsigned names in a set first, so that each enum, of listed classes and ancestors
// alike, takes one lookup, as "Qt" + "::" + "KeyboardModifier".
void MarkUnsignedEnums(MetaObjectList& list, const std::vector<QtEnumSign>& signs) {
  std::set<std::string_view> unsignedEnums;
  for (const QtEnumSign& sign : signs)
    if (sign.Unsigned) unsignedEnums.insert(sign.Name);
  for (std::vector<MetaObjectModel>* part : {&list.MetaObjects, &list.Ancestors})
    for (MetaObjectModel& m : *part)
      for (MetaEnumModel& e : m.Enums)
        if (unsignedEnums.count(m.ClassName + "::" + e.EnumName)) e.Signedness = EnumSignedness::Unsigned;
}
