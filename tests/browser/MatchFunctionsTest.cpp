// SPDX-License-Identifier: MIT
// The search's four match functions, on their own: no window is built.
#include "Unit1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MatchFunctions, EqualityAndPositions) {
  const struct {
    std::string Text, Candidate;
    std::int32_t EqualStr, EqualText, Pos, PosLower;
  } cases[] = {
      {"TMemo", "TMemo", 1, 1, 1, 0},  // the lowered candidate has no capitals
      {"tmemo", "TMemo", 0, 1, 0, 1},
      {"memo", "TCustomMemo", 0, 0, 0, 8},
      {"Memo", "TCustomMemo", 0, 0, 8, 0},
      {"TMemo", "TMemos", 0, 0, 1, 0},
      {"", "TMemo", 0, 0, 0, 0},  // an empty text matches nothing
      {"", "", 1, 1, 0, 0},
      {"a", "", 0, 0, 0, 0},
      // The case rule is A to Z only.
      {"\xE9", "\xC9", 0, 0, 0, 0},
      {"[", "{", 0, 0, 0, 0},
      // Positions count from 1, in the text with its CR LF line ends.
      {"\r\n kind", " TAlign:\r\n Kind:", 0, 0, 0, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchEqualStr(c.Text, c.Candidate), c.EqualStr) << c.Text << " / " << c.Candidate;
    EXPECT_EQ(MatchEqualText(c.Text, c.Candidate), c.EqualText) << c.Text << " / " << c.Candidate;
    EXPECT_EQ(MatchPos(c.Text, c.Candidate), c.Pos) << c.Text << " / " << c.Candidate;
    EXPECT_EQ(MatchPosLower(c.Text, c.Candidate), c.PosLower) << c.Text << " / " << c.Candidate;
  }
}

TEST(MatchFunctions, PositionOfTheFirstOccurrenceInALongDescription) {
  std::string description;
  for (int i = 0; i < 200; ++i) description += " Property Tag:           Longint\r\n";
  description += " Property TabOrder:      TTabOrder\r\n";
  const auto first = static_cast<std::int32_t>(description.find("TabOrder") + 1);
  EXPECT_EQ(MatchPos("TabOrder", description), first);
  EXPECT_EQ(MatchPosLower("taborder", description), first);
  EXPECT_EQ(MatchPosLower("tag:", description), 11);
  EXPECT_EQ(MatchPos("taborder", description), 0);
}

}  // namespace
