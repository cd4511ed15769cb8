// SPDX-License-Identifier: MIT
// The type list as data: its order, its look-up by name and its filter, all by the A-to-Z case
// rule.
#include "TypeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const TypeList& list, bool shownOnly) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (!shownOnly || list.Shows(i)) names.emplace_back(list.At(i).Name);
  return names;
}

// Names of every shape the rule has to tell apart: case, a lower-case type, Latin-1 letters
// that the rule leaves alone, and two names equal ignoring case.
TypeList Fixture() {
  TypeList list;
  for (const char* name : {"TMemo", "string", "Word", "TCustomMemo", "QT\xC9t\xE9", "tmemo", "Boolean", "Q::Inner"})
    list.Add({name, nullptr});
  return list;
}

TEST(TypeList, KeepsTheTypeListOrderAndFindsTheFirstNameEqualIgnoringCase) {
  const TypeList list = Fixture();
  EXPECT_EQ(Names(list, false), (std::vector<std::string>{"Boolean", "Q::Inner", "QT\xC9t\xE9", "string", "TCustomMemo",
                                                          "TMemo", "tmemo", "Word"}));
  struct Case {
    const char* name;
    std::size_t found;
  };
  const Case cases[] = {{"TMEMO", 5}, {"tmemo", 5}, {"Boolean", 0}, {"WORD", 7}, {"STRING", 3},
                        {"TMem", TypeList::kNone}, {"", TypeList::kNone}, {"qt\xE9t\xE9", TypeList::kNone},
                        {"Zzz", TypeList::kNone}};
  for (const Case& c : cases) EXPECT_EQ(list.Find(c.name), c.found) << c.name;
}

TEST(TypeList, TheFilterShowsTheNamesContainingItsTextIgnoringTheCaseOfAToZ) {
  struct Case {
    const char* filter;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> all = {"Boolean", "Q::Inner", "QT\xC9t\xE9", "string", "TCustomMemo", "TMemo", "tmemo", "Word"};
  const Case cases[] = {
      {"", all},
      {"MEMO", {"TCustomMemo", "TMemo", "tmemo"}},
      {"tM", {"TMemo", "tmemo"}},
      {"o", {"Boolean", "TCustomMemo", "TMemo", "tmemo", "Word"}},
      {"::", {"Q::Inner"}},
      {"t\xC9T", {"QT\xC9t\xE9"}},  // A to Z fold, the Latin-1 letter stays as typed
      {"t\xE9T", {}},
      {"TMemoX", {}},
  };
  TypeList list = Fixture();
  for (const Case& c : cases) {
    list.SetFilter(c.filter);
    EXPECT_EQ(list.Filter(), c.filter);
    EXPECT_EQ(Names(list, true), c.shown) << c.filter;
  }
}

}  // namespace
