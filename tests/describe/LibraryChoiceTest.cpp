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
#ifdef _WIN32
  const auto fileIgnoringCase = [&file](const char* path) { return Choice(file(path)); };  // as Windows names files
#else
  const auto fileIgnoringCase = [](const char*) { return Choice(); };
#endif
  const struct {
    const char* Name;
    Choice AfterOption;  // after --library
    Choice AsWord;       // a word of the command line, where the rest are type names
  } cases[] = {
      {"class", classLibrary, std::nullopt},
      {"CLASS", classLibrary, std::nullopt},
      {"Qt", qt, fileIgnoringCase("Qt")},  // a file "qt" exists, and after --library the name wins
      {"qT", qt, fileIgnoringCase("qT")},
      {"qt", qt, file("qt")},
      {"libshapes.so", file("libshapes.so"), file("libshapes.so")},
      {"plugins", file("plugins"), file("plugins")},
      {"./libnone.so", file("./libnone.so"), file("./libnone.so")},
      {"/usr/lib/libnone.so", file("/usr/lib/libnone.so"), file("/usr/lib/libnone.so")},
      {"./qt", file("./qt"), file("./qt")},
      {"libnone.so", std::nullopt, std::nullopt},
      {"gtk", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"classes", std::nullopt, std::nullopt},
#ifdef _WIN32
      {"qt ", file("qt "), file("qt ")},  // Windows drops a name's trailing blanks: this is the file "qt"
#else
      {"qt ", std::nullopt, std::nullopt},
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LibraryNamed(c.Name), c.AfterOption) << '"' << c.Name << '"';
    EXPECT_EQ(LibraryPathNamed(c.Name), c.AsWord) << '"' << c.Name << " as a word\"";
  }
}

}  // namespace
