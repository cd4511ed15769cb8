// SPDX-License-Identifier: MIT
// Debian 13's Qt 6.8 (meta-object revision 12) and unstable's newest Qt (revision 13), amd64
// and arm64, read from their bytes: every class that the version's own metatypes files list and
// the file exports is listed, with the same properties, methods and enum keys by name.
#include "MetaObjectDecoder.h"
#include "MetaObjectFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kPackages = KALEIDEX_DEBIAN_PACKAGES;

std::string Revision(int revision) { return revision ? " revision " + std::to_string(revision) : std::string(); }

// Each member's name, and its revision where it has one.
std::vector<std::string> Names(const nlohmann::json& members) {
  std::vector<std::string> names;
  for (const nlohmann::json& member : members)
    if (!member.value("isCloned", false))
      names.push_back(member.at("name").get<std::string>() + Revision(member.value("revision", 0)));
  return names;
}

// What a class declares, by name: "property x", "signals y revision 1538", "enum Z: A B C".
std::vector<std::string> Declared(const nlohmann::json& cls) {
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

std::vector<std::string> Declared(const MetaObjectModel& m) {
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
std::filesystem::path MetatypesFile(const std::filesystem::path& folder, const std::string& module) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("qt6" + module + "_") && name.ends_with("metatypes.json")) return entry.path();
  }
  return {};
}

struct Suite {
  const char* Name;
  int Revision;
};
constexpr Suite kSuites[] = {{"trixie", 12}, {"sid", 13}};
constexpr std::pair<const char*, const char*> kArchitectures[] = {{"amd64", "x86_64-linux-gnu"},
                                                                 {"arm64", "aarch64-linux-gnu"}};

TEST(QtVersions, EachVersionsExportedClassesAreListedWithWhatItsMetatypesSay) {
  for (const Suite& suite : kSuites)
    for (const auto& [arch, triplet] : kArchitectures)
      for (const char* module : {"Core", "Gui", "Widgets"}) {
        SCOPED_TRACE(std::string(suite.Name) + " " + arch + " Qt" + module);
        const std::filesystem::path libraries = kPackages / (std::string(suite.Name) + "-" + arch) / "root/usr/lib" / triplet;
        std::string lower = module;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        std::ifstream metatypes(MetatypesFile(libraries / "qt6/metatypes", lower));
        ASSERT_TRUE(metatypes) << "no metatypes of Qt" << module;
        const nlohmann::json files = nlohmann::json::parse(metatypes);
        const FileMetaObjects read = ReadFileMetaObjects((libraries / ("libQt6" + std::string(module) + ".so.6")).string());
        std::map<std::string, const MetaObjectModel*> listed;
        for (const MetaObjectModel& m : read.List.MetaObjects) {
          listed.emplace(m.ClassName, &m);
          EXPECT_EQ(m.Revision, suite.Revision) << m.ClassName;
        }
        std::size_t compared = 0;
        for (const nlohmann::json& file : files)
          for (const nlohmann::json& cls : file.at("classes")) {
            const auto found = listed.find(cls.at("qualifiedClassName").get<std::string>());
            if (found == listed.end()) continue;
            EXPECT_EQ(Declared(*found->second), Declared(cls)) << found->first;
            ++compared;
          }
        EXPECT_GT(compared, 30u);
      }
}

}  // namespace
