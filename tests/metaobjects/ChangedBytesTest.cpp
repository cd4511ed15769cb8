// SPDX-License-Identifier: MIT
// Copies of a real plugin with a few bytes changed anywhere: each one is listed or refused in
// one line that names it, never a crash or a hang.
#include "MetaObjectFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(ChangedBytes, EveryCopyOfAPluginWithBytesChangedIsListedOrRefusedInOneLine) {
  const std::string path = std::string(KALEIDEX_DEBIAN_PACKAGES) +
                           "/bookworm-amd64/root/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqtga.so";
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> plugin{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(plugin.size(), 1000u);
  std::mt19937 random(40);
  std::uniform_int_distribution<std::size_t> place(0, plugin.size() - 1), count(1, 8);
  std::uniform_int_distribution<int> value(0, 255);
  int listed = 0, refused = 0;
  for (int copy = 0; copy < 2000; ++copy) {
    std::vector<std::uint8_t> bytes = plugin;
    for (std::size_t n = count(random); n > 0; --n) bytes[place(random)] = static_cast<std::uint8_t>(value(random));
    try {
      const FileMetaObjects read = ReadFileMetaObjects(ElfImage::FromBytes(path, std::move(bytes)));
      EXPECT_FALSE(read.List.MetaObjects.empty());
      ++listed;
    } catch (const LibraryFileError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      ++refused;
    }
  }
  EXPECT_GT(listed, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
