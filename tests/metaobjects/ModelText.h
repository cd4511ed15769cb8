// SPDX-License-Identifier: MIT
// A list of meta-objects as text, every field of the model on lines of its own, so that two
// readings compare field for field and a difference names its meta-object and member.
#pragma once

#include "MetaObjectModel.h"

#include <sstream>
#include <string>

// Turns a model into text from the outside in: ModelText joins one block for each meta-object,
// MetaObjectText writes a block, and MethodText and TypeText fill in its lines. The options pass
// down unchanged to TypeText, which alone reads them. Nothing is sorted, so the same members in
// another order give another text.
struct ModelTextOptions {
  bool Sizes = true;  // false: value types' sizes left out, as a 32-bit build's differ
};

inline std::string TypeText(const MetaTypeUse& use, const ModelTextOptions& options) {
  std::ostringstream text;
  // Qt hands out ids from kMetaTypeUser up as types are registered in a running process, so they
  // print as -1 and the names tell such types apart; lower ids print as they are.
  text << use.Name << " [" << use.MetaTypeName << " id " << (use.Id >= kMetaTypeUser ? -1 : use.Id) << " flags "
       << use.Flags;
  if (options.Sizes) text << " size " << use.Size;
  return text.str() + "]";
}

inline std::string MethodText(const MetaMethodModel& method, const ModelTextOptions& options) {
  std::ostringstream text;
  text << static_cast<int>(method.Kind) << " " << static_cast<int>(method.Access) << " " << method.Name << " flags "
       << method.Flags << " revision " << method.Revision << " -> " << TypeText(method.Result, options) << " (";
  // The separator follows the last parameter too; a method without parameters ends in "()".
  for (const MetaParameterModel& parameter : method.Parameters)
    text << TypeText(parameter.Type, options) << " " << parameter.Name << ", ";
  return text.str() + ")";
}

inline std::string MetaObjectText(const MetaObjectModel& m, const ModelTextOptions& options) {
  std::ostringstream text;
  text << "class " << m.ClassName << " kind " << static_cast<int>(m.Kind) << " unit " << m.Unit << " super "
       << m.Superclass.Name << " " << static_cast<int>(m.Superclass.Home) << " " << m.Superclass.Unit << " revision "
       << m.Revision << "\n";
  // Both lists print under the same label, ClassInfo first, so the text does not tell which one
  // held an entry.
  for (const MetaClassInfo* info : {&m.ClassInfo, &m.MoreClassInfo})
    for (const auto& [name, value] : *info) text << "  info " << name << " = " << value << "\n";
  for (const MetaPropertyModel& p : m.Properties)
    text << "  property " << p.Name << " " << TypeText(p.Type, options) << " enumerator " << p.Enumerator << " flags "
         << p.Flags << " notify " << p.NotifySignalIndex << " " << p.NotifySignal << " revision " << p.Revision << "\n";
  for (const MetaMethodModel& method : m.Methods) text << "  method " << MethodText(method, options) << "\n";
  for (const MetaMethodModel& method : m.Constructors) text << "  constructor " << MethodText(method, options) << "\n";
  for (const MetaEnumModel& e : m.Enums) {
    text << "  enum " << e.Name << " " << e.EnumName << " flags " << e.Flags << " sign "
         << static_cast<int>(e.Signedness) << ":";
    // Values print as stored, whatever the signedness: a key of 0xffffffff reads 4294967295, even
    // in a signed enum.
    for (const MetaEnumKey& key : e.Keys) text << " " << key.Name << "=" << key.Value;
    text << "\n";
  }
  return text.str();
}

inline std::string ModelText(const MetaObjectList& list, const ModelTextOptions& options = {}) {
  std::string text;
  for (const MetaObjectModel& m : list.MetaObjects) text += MetaObjectText(m, options);
  // Written even when a list is empty, so a meta-object that moves between the lists changes the
  // text.
  text += "ancestors\n";
  for (const MetaObjectModel& m : list.Ancestors) text += MetaObjectText(m, options);
  return text;
}
