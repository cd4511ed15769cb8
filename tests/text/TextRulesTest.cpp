// SPDX-License-Identifier: MIT
// The shared text rules: blanks, the case-ignoring comparison and the two list look-ups built
// on it.
#include "TextRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(AppendBlanks, AddsUpTo255AndNothingForNoneOrBelow) {
  const struct {
    std::int64_t Count;
    std::size_t Added;
  } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {16, 16}, {255, 255}, {256, 255}, {1000000, 255}};
  for (const auto& c : cases) {
    std::string text = "ab";
    AppendBlanks(text, c.Count);
    EXPECT_EQ(text, "ab" + std::string(c.Added, ' ')) << c.Count;
  }
}

TEST(CompareTextAscii, MapsOnlyAToZAndComparesBytesUnsigned) {
  const struct {
    std::string_view A, B;
    int Sign;
  } cases[] = {
      {"abc", "ABC", 0},     {"", "", 0},          {"a", "b", -1},     {"B", "a", 1},
      {"ab", "abc", -1},     {"abc", "ab", 1},     {"", "a", -1},
      // Between "Z" and "a" lie "[" to "`": after every letter, since letters compare as capitals.
      {"[", "a", 1},         {"_", "Z", 1},        {"`", "z", 1},      {"@", "a", -1},
      // Bytes above 127 are no letters and compare unsigned, after all ASCII.
      {"\xE9", "z", 1},      {"\xE9", "\xC9", 1},  {"a\xE9", "A\x7F", 1},
      // The first difference decides, not the length.
      {"b", "abc", 1},       {"TWinControl", "TWindowState", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareTextAscii(c.A, c.B)), c.Sign) << c.A << " : " << c.B;
    EXPECT_EQ(Sign(CompareTextAscii(c.B, c.A)), -c.Sign) << c.B << " : " << c.A;
  }
}

TEST(TypeListPlace, GoesBehindEveryEqualOrLesserEntry) {
  const std::vector<std::string> list = {"Boolean", "Byte", "Longint", "string", "TAlign", "TWinControl", "Word"};
  const auto place = [&list](std::string_view name, std::size_t count) {
    return TypeListPlace(count, name, [&list](std::size_t i) { return std::string_view(list[i]); });
  };
  const struct {
    std::string_view Name;
    std::size_t Place;
  } cases[] = {{"Alpha", 0}, {"boolean", 1}, {"BYTE", 2}, {"Char", 2},     {"String", 4}, {"TWindowState", 6},
               {"word", 7},  {"Zeta", 7},    {"", 0},     {"Longints", 3}, {"Long", 2}};
  for (const auto& c : cases) EXPECT_EQ(place(c.Name, list.size()), c.Place) << c.Name;
  // A shorter list: only its own entries count.
  EXPECT_EQ(place("Zeta", 3), 3u);
  EXPECT_EQ(place("Char", 0), 0u);
}

TEST(TypeListPlace, InsertingEachAtItsPlaceSortsStably) {
  // Registration order with names equal ignoring case: the later one goes behind.
  const std::vector<std::string> names = {"TMemo", "byte", "Boolean", "tmemo", "Byte", "Word", "BYTE"};
  std::vector<std::string> list;
  for (const std::string& name : names) {
    const std::size_t at = TypeListPlace(list.size(), name, [&list](std::size_t i) { return std::string_view(list[i]); });
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), name);
  }
  EXPECT_EQ(list, (std::vector<std::string>{"Boolean", "byte", "Byte", "BYTE", "TMemo", "tmemo", "Word"}));
}

TEST(CaseRule, LowersAndRaisesExactlyTheLettersAToZ) {
  const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", small = "abcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(LowerAscii(capitals), small);
  EXPECT_EQ(UpperAscii(small), capitals);
  EXPECT_EQ(LowerAscii(small), small);
  EXPECT_EQ(UpperAscii(capitals), capitals);
  // Every other byte stays itself: the letters' neighbours "@[`{", digits, and all above 127.
  std::string others;
  for (int c = 0; c < 256; ++c)
    if (capitals.find(static_cast<char>(c)) == std::string::npos && small.find(static_cast<char>(c)) == std::string::npos)
      others.push_back(static_cast<char>(c));
  ASSERT_EQ(others.size(), 256u - 52u);
  EXPECT_EQ(LowerAscii(others), others);
  EXPECT_EQ(UpperAscii(others), others);
}

TEST(SameTextAscii, IgnoresTheCaseOfAToZAlone) {
  const struct {
    std::string_view A, B;
    bool Same;
  } cases[] = {
      {"TButton", "tBUTTON", true}, {"", "", true}, {"a1_", "A1_", true},
      {"ab", "abc", false},         {"abc", "abd", false},
      // Pairs a case bit apart that are no letters, and bytes above 127, stay unequal.
      {"[", "{", false}, {"@", "`", false}, {"^", "~", false}, {"\xC9", "\xE9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameTextAscii(c.A, c.B), c.Same) << c.A << " : " << c.B;
    EXPECT_EQ(SameTextAscii(c.B, c.A), c.Same) << c.B << " : " << c.A;
  }
}

TEST(FindTextAscii, FirstEntryEqualIgnoringCase) {
  const std::vector<std::string> entries = {"Alpha", "beta", "BETA", "Betamax"};
  const auto find = [&entries](std::string_view text) {
    return FindTextAscii(entries.size(), text, [&entries](std::size_t i) { return std::string_view(entries[i]); });
  };
  EXPECT_EQ(find("BeTa"), 1u);
  EXPECT_EQ(find("alpha"), 0u);
  EXPECT_EQ(find("Bet"), entries.size());  // a prefix is no match
  EXPECT_EQ(find("betamaxx"), entries.size());
  EXPECT_EQ(find(""), entries.size());
  EXPECT_EQ(FindTextAscii(0, "Alpha", [](std::size_t) { return std::string_view(); }), 0u);
}

TEST(ReadLeadingNumber, TheDigitsATextStartsWith) {
  const struct {
    std::string_view Text;
    int Value;
    std::size_t Digits;
  } cases[] = {{"4.2", 4, 1},  {"12", 12, 2},          {"09x", 9, 2},   {"", 0, 0},
               {"x1", 0, 0},   {"/9", 0, 0},           {":0", 0, 0},    {"7:", 7, 1},
               {"1234567890", 123456789, 9}};
  for (const auto& c : cases) {
    const LeadingNumber number = ReadLeadingNumber(c.Text);
    EXPECT_EQ(number.Value, c.Value) << c.Text;
    EXPECT_EQ(number.Digits, c.Digits) << c.Text;
  }
}

}  // namespace
