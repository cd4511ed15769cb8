// SPDX-License-Identifier: MIT
// The list of libraries: the one reading of a library's name, what a choice opens, and the
// look-up and the JSON document every library shares.
#include "ClassLibrary.h"
#include "FakeLibrarySource.h"
#include "LibrarySources.h"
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
  LibrarySourceList sources = ClassLibrarySources();
  sources.Add("Fake", std::make_shared<FakeLibrarySource>("Fake", std::vector<CatalogEntry>{}));
  const LibraryChoice classLibrary{"class", {}}, qt{"qt", {}}, fake{"Fake", {}};
  const auto file = [](const char* path) { return LibraryChoice{{}, path}; };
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
      {"fake", fake, std::nullopt},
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
    EXPECT_EQ(sources.Choose(c.Name), c.AfterOption) << '"' << c.Name << '"';
    EXPECT_EQ(sources.ChoosePath(c.Name), c.AsWord) << '"' << c.Name << " as a word\"";
  }
  sources.Remove("FAKE");
  EXPECT_EQ(sources.Choose("fake"), std::nullopt);
}

TEST(LibrarySourceList, AChoiceOpensItsLibraryOrSaysWhyNot) {
  LibrarySourceList sources = ClassLibrarySources();
  EXPECT_EQ(sources.Open({"class", {}}).get(), sources.Named("CLASS"));
  EXPECT_EQ(sources.Open({"class", {}})->RecordOf("tbutton"), TypeInfoOf("TButton"));
  const auto refusal = [&sources](const LibraryChoice& choice) {
    try {
      sources.Open(choice);
    } catch (const LibraryUnavailable& error) {
      return std::string(error.what());
    }
    return std::string("opened");
  };
  EXPECT_EQ(refusal({"qt", {}}), "this build has no Qt library");
  EXPECT_EQ(refusal({{}, "./libshapes.so"}), "this build has no Qt library");
  std::string opened;
  sources.SetFileOpener([&opened](const std::string& path) -> std::shared_ptr<LibrarySource> {
    opened = path;
    return std::make_shared<FakeLibrarySource>(path, std::vector<CatalogEntry>{});
  });
  EXPECT_EQ(sources.Open({{}, "./libshapes.so"})->Title(), "./libshapes.so");
  EXPECT_EQ(opened, "./libshapes.so");
}

// Names that halving must tell apart: equal ignoring case, prefixes, and a byte above 'Z'
// that sorts as a capital once lowered letters are raised.
FakeLibrarySource Alphabet() {
  const TypeInfoRecord* a = TypeInfoOf("TAlign");
  const TypeInfoRecord* b = TypeInfoOf("TBevel");
  return FakeLibrarySource("Alphabet", {{"Betamax", a}, {"alpha", a}, {"beta", b}, {"BETA", a}, {"Bet", b},
                                        {"a_b", a}, {"Gamma", b}, {"_x", b}, {"ab", a}});
}

TEST(LibrarySource, FindsTheFirstListedNameEqualIgnoringCase) {
  FakeLibrarySource library = Alphabet();
  const auto name = [&library](std::string_view asked) {
    const std::size_t at = library.Find(asked);
    return at < library.TypeCount() ? std::string(library.TypeName(at)) : std::string("none");
  };
  // The list's own order, as the window and the tool show it.
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < library.TypeCount(); ++i) listed.emplace_back(library.TypeName(i));
  EXPECT_EQ(listed, (std::vector<std::string>{"ab", "alpha", "a_b", "Bet", "beta", "BETA", "Betamax", "Gamma", "_x"}));
  const struct {
    const char* Asked;
    const char* Found;
  } cases[] = {{"BeTa", "beta"}, {"BETAMAX", "Betamax"}, {"bet", "Bet"},  {"ALPHA", "alpha"}, {"AB", "ab"},
               {"A_B", "a_b"},   {"_X", "_x"},           {"gamma", "Gamma"}, {"Be", "none"},   {"betamaxx", "none"},
               {"", "none"},     {"zeta", "none"},        {"0", "none"}};
  for (const auto& c : cases) EXPECT_EQ(name(c.Asked), c.Found) << c.Asked;
  EXPECT_EQ(library.RecordOf("BETA"), TypeInfoOf("TBevel"));
  EXPECT_EQ(library.RecordOf("Be"), nullptr);
}

TEST(LibrarySource, ItsDocumentHoldsEachRecordOnceInListOrder) {
  FakeLibrarySource library = Alphabet();
  EXPECT_EQ(library.DocumentRecords(), (std::vector<const TypeInfoRecord*>{TypeInfoOf("TAlign"), TypeInfoOf("TBevel")}));
  FakeLibrarySource none("None", {});
  EXPECT_TRUE(none.DocumentRecords().empty());
}

}  // namespace
