// SPDX-License-Identifier: MIT
// Debian 13's and unstable's Qt, amd64 and arm64, unpacked as a Debian-style root and opened as
// a library: titled with its version and, for another machine's, its architecture; every public
// class of its metatypes files that the module exports listed under its module, with the same members by name.
#include "DeclaredByName.h"
#include "MetaObjectDecoder.h"
#include "QtInstallation.h"
#include "QtLibraryFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// The classes whose staticMetaObject the module's library exports: Qt 6.8 installs a few
// generated headers whose classes it does not export.
std::set<std::string> Exported(const QtInstallationFolders& folders, const std::string& module) {
  std::set<std::string> classes;
  const ElfImage image = ElfImage::Read(folders.Libraries + "/libQt6" + module.substr(2) + ".so.6");
  for (const ElfSymbol& symbol : image.Symbols())
    if (symbol.Defined && symbol.Exported) classes.insert(ClassOfMetaObjectSymbol(symbol.Name));
  return classes;
}

const std::filesystem::path kPackages = KALEIDEX_DEBIAN_PACKAGES;

TEST(QtInstallations, ADebianRootIsItsQtWithEveryPublicClassOfItsMetatypes) {
  const struct {
    const char* Root;
    const char* Title;
  } cases[] = {
      {"trixie-amd64", "Qt 6.8.2"},
      {"trixie-arm64", "Qt 6.8.2, AArch64"},
      {"sid-amd64", "Qt 6.11.2"},
      {"sid-arm64", "Qt 6.11.2, AArch64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Root);
    const std::string root = (kPackages / c.Root / "root").string();
    EXPECT_EQ(QtLibraryFile::Open(root)->Title(), c.Title);
    const std::optional<QtInstallationFolders> folders = QtInstallationAt(root);
    ASSERT_TRUE(folders);
    const QtInstallationRead read = ReadQtInstallation(*folders);
    EXPECT_TRUE(read.Notices.empty()) << read.Notices.front();
    std::map<std::string, const MetaObjectModel*> listed;
    for (const MetaObjectModel& m : read.List.MetaObjects) listed.emplace(m.ClassName, &m);
    std::size_t compared = 0;
    for (const char* module : {"QtCore", "QtGui", "QtWidgets"}) {
      const std::optional<std::set<std::string>> publicClasses = PublicClassesByMetaTypes(*folders, module);
      ASSERT_TRUE(publicClasses) << module;
      const std::set<std::string> exported = Exported(*folders, module);
      std::string lower = std::string(module).substr(2);
      lower[0] = static_cast<char>(std::tolower(lower[0]));
      std::ifstream metatypes(MetatypesFile(folders->MetaTypes, lower));
      ASSERT_TRUE(metatypes) << module;
      for (const nlohmann::json& file : nlohmann::json::parse(metatypes))
        for (const nlohmann::json& cls : file.at("classes")) {
          const std::string name = cls.at("qualifiedClassName").get<std::string>();
          if (!publicClasses->count(name) || !exported.count(name)) continue;
          const auto found = listed.find(name);
          if (found == listed.end()) {
            ADD_FAILURE() << name << " of " << module << " is not listed";
            continue;
          }
          EXPECT_EQ(found->second->Unit, module) << name;
          EXPECT_EQ(Declared(*found->second), Declared(cls)) << name;
          ++compared;
        }
    }
    EXPECT_GT(compared, 200u);
  }
}

}  // namespace
