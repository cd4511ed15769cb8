// SPDX-License-Identifier: MIT
// What a class declares, by name, as Qt's metatypes file says it and as a reader's model has it,
// for tests that hold one against the other: "property x", "signals y revision 1538",
// "enum Z: A B C".
#pragma once

#include "MetaObjectModel.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

inline std::string Revision(int revision) { return revision ? " revision " + std::to_string(revision) : std::string(); }

// Each member's name, and its revision where it has one.
inline std::vector<std::string> Names(const nlohmann::json& members) {
  std::vector<std::string> names;
  for (const nlohmann::json& member : members)
    if (!member.value("isCloned", false))
      names.push_back(member.at("name").get<std::string>() + Revision(member.value("revision", 0)));
  return names;
}

// What a class declares, by name: "property x", "signals y revision 1538", "enum Z: A B C".
inline std::vector<std::string> Declared(const nlohmann::json& cls) {
  std::vector<std::string> declared;
  for (const std::string& name : Names(cls.value("properties", nlohmann::json::array()))) declared.push_back("property " + name);
  for (const char* kind : {"signals", "slots", "methods", "constructors"})
    for (const std::string& name : Names(cls.value(kind, nlohmann::json::array()))) declared.push_back(std::string(kind) + " " + name);
  for (const nlohmann::json& e : cls.value("enums", nlohmann::json::array())) {
    std::string keys = "enum " + e.at("name").get<std::string>() + ":";
    for (const nlohmann::json& value : e.at("values")) keys += " " + value.get<std::string>();
    declared.push_back(keys);
  }
  return declared;
}

inline std::vector<std::string> Declared(const MetaObjectModel& m) {
  std::vector<std::string> declared;
  for (const MetaPropertyModel& p : m.Properties) declared.push_back("property " + p.Name + Revision(p.Revision));
  static const char* const kKinds[] = {"methods", "signals", "slots", "constructors"};
  for (const char* kind : {"signals", "slots", "methods"})
    for (const MetaMethodModel& method : m.Methods)
      if (!(method.Flags & kMethodCloned) && std::string(kKinds[static_cast<int>(method.Kind)]) == kind)
        declared.push_back(std::string(kind) + " " + method.Name + Revision(method.Revision));
  for (const MetaMethodModel& method : m.Constructors)
    if (!(method.Flags & kMethodCloned)) declared.push_back("constructors " + method.Name);
  for (const MetaEnumModel& e : m.Enums) {
    std::string keys = "enum " + e.Name + ":";
    for (const MetaEnumKey& key : e.Keys) keys += " " + key.Name;
    declared.push_back(keys);
  }
  return declared;
}

// "qt6core_metatypes.json", or with the build's kind in its name: "qt6core_none_metatypes.json".
inline std::filesystem::path MetatypesFile(const std::filesystem::path& folder, const std::string& module) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("qt6" + module + "_") && name.ends_with("metatypes.json")) return entry.path();
  }
  return {};
}
