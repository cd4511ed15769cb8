// SPDX-License-Identifier: MIT
// The one reading of a library's name that both programs share.
#include "LibraryChoice.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Choice = std::optional<LibraryChoice>;

// Runs the cases inside a fresh directory that holds a file "libshapes.so", a file "qt" and a
// directory "plugins".
class LibraryChoiceTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteWholeFile(dir_ / "libshapes.so", "");
    WriteWholeFile(dir_ / "qt", "");
    std::filesystem::create_directory(dir_ / "plugins");
    std::filesystem::current_path(dir_.Path());
  }
  void TearDown() override { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_ = std::filesystem::current_path();
  TTemporaryDirectory dir_;
};

TEST_F(LibraryChoiceTest, NamesMatchWholeIgnoringCaseAndAPathHasASlashOrExists) {
  const LibraryChoice classLibrary{TTypeLibrary::ClassLibrary, {}}, qt{TTypeLibrary::Qt, {}};
  const auto file = [](const char* path) { return LibraryChoice{TTypeLibrary::File, path}; };
  const struct {
    const char* Name;
    Choice Expected;
  } cases[] = {
      {"class", classLibrary},
      {"CLASS", classLibrary},
      {"Qt", qt},  // a file of that name exists, and the name wins
      {"qT", qt},
      {"libshapes.so", file("libshapes.so")},
      {"plugins", file("plugins")},
      {"./libnone.so", file("./libnone.so")},
      {"/usr/lib/libnone.so", file("/usr/lib/libnone.so")},
      {"./qt", file("./qt")},
      {"libnone.so", std::nullopt},
      {"gtk", std::nullopt},
      {"", std::nullopt},
      {"classes", std::nullopt},
#ifdef _WIN32
      {"qt ", file("qt ")},  // Windows drops a name's trailing blanks: this is the file "qt"
#else
      {"qt ", std::nullopt},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(LibraryNamed(c.Name), c.Expected) << '"' << c.Name << '"';
}

}  // namespace
