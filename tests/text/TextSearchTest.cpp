// SPDX-License-Identifier: MIT
// Substring search: the filtered and the one-start-at-a-time search against the standard
// library's find, exact and in a text read lowered.
#include "TextRules.h"
#include "TextSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::size_t ReferenceFind(std::string_view text, std::string_view candidate) {
  return text.empty() ? kNotFound : candidate.find(text);
}

std::size_t ReferenceFindLowered(std::string_view text, std::string_view candidate) {
  return ReferenceFind(text, LowerAscii(std::string(candidate)));
}

void ExpectAllAgree(std::string_view text, std::string_view candidate) {
  const std::size_t exact = ReferenceFind(text, candidate), lowered = ReferenceFindLowered(text, candidate);
  EXPECT_EQ(FindSubstring(text, candidate), exact) << "'" << text << "' in '" << candidate << "'";
  EXPECT_EQ(FindSubstringScalar(text, candidate), exact) << "'" << text << "' in '" << candidate << "'";
  EXPECT_EQ(FindSubstringLowered(text, candidate), lowered) << "'" << text << "' in '" << candidate << "'";
  EXPECT_EQ(FindSubstringLoweredScalar(text, candidate), lowered) << "'" << text << "' in '" << candidate << "'";
}

TEST(FindSubstring, Cases) {
  const struct {
    std::string_view Text, Candidate;
    std::size_t Exact, Lowered;
  } cases[] = {
      {"", "abc", kNotFound, kNotFound},
      {"a", "", kNotFound, kNotFound},
      {"abcd", "abc", kNotFound, kNotFound},
      {"kind", " Kind:  tkClass\r\n", kNotFound, 1},
      {"Kind", " Kind:  tkClass\r\n", 1, kNotFound},  // a lowered candidate has no capitals
      {"tkclass", " Kind:  tkClass\r\n", kNotFound, 8},
      {"\r\n", " Kind:  tkClass\r\n", 15, 15},
      {"s\r", " Kind:  tkClass\r\n", 14, 14},
      // The last character's case counts too.
      {"abc", "abC abc", 4, 0},
      // A byte above 127 matches itself only.
      {"\xE9t\xE9", "\xC9T\xC9 \xE9T\xE9", kNotFound, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindSubstring(c.Text, c.Candidate), c.Exact) << c.Text;
    EXPECT_EQ(FindSubstringScalar(c.Text, c.Candidate), c.Exact) << c.Text;
    EXPECT_EQ(FindSubstringLowered(c.Text, c.Candidate), c.Lowered) << c.Text;
    EXPECT_EQ(FindSubstringLoweredScalar(c.Text, c.Candidate), c.Lowered) << c.Text;
  }
}

TEST(FindSubstring, LoweredFindsEachCapitalAToZAndNoOtherCharacter) {
  // In a short candidate and in one long enough for sixteen and thirty-two starts at a time.
  const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", small = "abcdefghijklmnopqrstuvwxyz";
  for (const std::string& padding : {std::string(), std::string(40, '.')}) {
    const std::string candidate = "@[`{" + capitals + padding;
    for (std::size_t i = 0; i < small.size(); ++i) {
      EXPECT_EQ(FindSubstringLowered(small.substr(i, 1), candidate), 4 + i) << small[i];
      EXPECT_EQ(FindSubstringLoweredScalar(small.substr(i, 1), candidate), 4 + i) << small[i];
    }
    // The letters' neighbours, a case bit apart from each other, find only themselves.
    const struct {
      std::string_view Text, Candidate;
    } neighbours[] = {{"`", "@"}, {"@", "`"}, {"{", "["}, {"[", "{"}};
    for (const auto& n : neighbours) {
      const std::string unlike = std::string(n.Candidate) + padding, like = std::string(n.Text) + padding;
      EXPECT_EQ(FindSubstringLowered(n.Text, unlike), kNotFound) << n.Text;
      EXPECT_EQ(FindSubstringLoweredScalar(n.Text, unlike), kNotFound) << n.Text;
      EXPECT_EQ(FindSubstringLowered(n.Text, like), 0u) << n.Text;
    }
  }
}

TEST(FindSubstring, AtEveryPlaceAroundTheBlocks) {
  // The text alone at each start, last start included, in candidates of lengths around the
  // block sizes (16 and 32 starts), with near misses before it.
  for (std::size_t length : {1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 49u, 63u, 64u, 65u, 100u})
    for (std::size_t textLength : {1u, 2u, 3u, 16u, 17u, 40u}) {
      if (textLength > length) continue;
      const std::string text = "x" + std::string(textLength - 1, 'y');
      for (std::size_t at = 0; at + textLength <= length; ++at) {
        std::string candidate(length, 'y');
        candidate.replace(at, textLength, text);
        if (at > 0) candidate[0] = 'x';  // a first character whose rest does not follow
        ExpectAllAgree(text, candidate);
        ExpectAllAgree(UpperAscii(text), candidate);
        ExpectAllAgree(text, UpperAscii(candidate));
      }
    }
}

TEST(FindSubstring, RandomTextsAgreeWithTheStandardFind) {
  // Few characters, so that first and last characters meet often without a match; with
  // characters one case bit away from letters and from each other, which match only themselves.
  static constexpr char kAlphabet[] = "aAbB:\n@`[{";
  std::mt19937 random(7);
  const auto randomText = [&random](std::size_t length) {
    std::string text(length, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string candidate = randomText(random() % 90);
    std::string text = randomText(1 + random() % 6);
    if (random() % 2 == 0) text = LowerAscii(text);
    ExpectAllAgree(text, candidate);
  }
}

}  // namespace
