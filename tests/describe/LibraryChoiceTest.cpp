// SPDX-License-Identifier: MIT
// The one reading of a library's name that both programs share.
#include "LibraryChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryChoice, NamesMatchWholeIgnoringCaseOnly) {
  const struct {
    const char* Name;
    std::optional<TTypeLibrary> Library;
  } cases[] = {
      {"class", TTypeLibrary::ClassLibrary}, {"CLASS", TTypeLibrary::ClassLibrary}, {"Qt", TTypeLibrary::Qt},
      {"qT", TTypeLibrary::Qt},              {"gtk", std::nullopt},                {"", std::nullopt},
      {"classes", std::nullopt},             {"qt ", std::nullopt},                {"q", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LibraryNamed(c.Name), c.Library) << '"' << c.Name << '"';
}

}  // namespace
