// SPDX-License-Identifier: MIT
// The meta-objects of a library file read from its bytes describe exactly as the same file
// loaded and read live: every Qt library and plugin of this machine, and the fixtures, as
// their JSON documents, field for field.
#include "JsonStream.h"
#include "LoadedLibraryFile.h"
#include "MetaObjectLibrary.h"
#include "QtLibraryFile.h"
#include "TypeJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each of Qt's libraries and plugins installed beside the Qt this program runs on.
std::vector<std::string> MachineQtFiles() {
  std::vector<std::string> files = {KALEIDEX_FIXTURE_GAUGES, KALEIDEX_FIXTURE_PLUGIN};
  const std::filesystem::path libraries = KALEIDEX_QT_LIBRARIES;
  for (const auto& entry : std::filesystem::directory_iterator(libraries)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("libQt6") && name.ends_with(".so.6")) files.push_back(entry.path().string());
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(libraries / "qt6" / "plugins"))
    if (entry.is_regular_file() && entry.path().extension() == ".so") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Each type's JSON with its ancestors, in type-list order.
std::vector<nlohmann::ordered_json> TypeDocuments(const MetaObjectList& list) {
  const MetaObjectLibrary library = BuildMetaObjectLibrary(list);
  std::vector<nlohmann::ordered_json> types;
  for (const CatalogEntry& entry : library.Catalog) {
    std::string text;
    JsonStream json(text);
    WriteTypeJson(json, entry.Record, true);
    types.push_back(nlohmann::ordered_json::parse(text));
  }
  return types;
}

// Where two documents first differ, as a JSON pointer with both values; empty when they agree.
std::string FirstDifference(const nlohmann::ordered_json& read, const nlohmann::ordered_json& loaded,
                            const std::string& at = "") {
  if (read.type() == loaded.type() && (read.is_object() || read.is_array()) && read.size() == loaded.size()) {
    auto r = read.begin();
    for (auto l = loaded.begin(); l != loaded.end(); ++l, ++r) {
      const std::string key = read.is_object() ? r.key() : std::to_string(std::distance(loaded.begin(), l));
      if (read.is_object() && r.key() != l.key()) return at + ": key " + r.key() + " where loaded has " + l.key();
      if (std::string found = FirstDifference(*r, *l, at + "/" + key); !found.empty()) return found;
    }
    return {};
  }
  if (read == loaded) return {};
  return at + ": read " + read.dump().substr(0, 200) + ", loaded " + loaded.dump().substr(0, 200);
}

class BytesAgainstLoaded : public testing::TestWithParam<std::string> {};

TEST_P(BytesAgainstLoaded, EveryTypeDescribesAsTheLoadedFileSays) {
  const std::string path = GetParam();
  const MetaObjectList loaded = LoadLibraryFile(path);
  if (loaded.MetaObjects.empty()) {
    // Nothing to show: the reader refuses it in its one line.
    EXPECT_THROW(QtLibraryFile::ReadMetaObjects(path), LibraryFileError);
    return;
  }
  const std::vector<nlohmann::ordered_json> expected = TypeDocuments(loaded);
  const std::vector<nlohmann::ordered_json> read = TypeDocuments(QtLibraryFile::ReadMetaObjects(path));
  for (std::size_t i = 0; i < std::min(read.size(), expected.size()); ++i)
    ASSERT_EQ(FirstDifference(read[i], expected[i]), "") << expected[i]["name"];
  ASSERT_EQ(read.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(MachineQt, BytesAgainstLoaded, testing::ValuesIn(MachineQtFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).filename().string();
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
