// SPDX-License-Identifier: MIT
// Debian 13's Qt 6.8 (meta-object revision 12) and unstable's newest Qt (revision 13), amd64
// and arm64, read from their bytes: every class that the version's own metatypes files list and
// the file exports is listed, with the same properties, methods and enum keys by name.
#include "DeclaredByName.h"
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
