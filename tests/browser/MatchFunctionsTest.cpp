// SPDX-License-Identifier: MIT
// The search's four match functions and the way back from a hit to the memo, on their own: no
// window is built.
#include "DescriptionLines.h"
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

// A hit found in the memo's text with CR LF line ends, mapped back to the memo's own text (LF
// only): each case names the memo's plain text, the hit in the CR LF text, and where the
// selection must stand in the plain text.
TEST(MemoLineEnds, HitInTheSearchedTextSelectsTheSameBytesInTheMemo) {
  const struct {
    std::string Plain;
    std::size_t Offset, Length;
    int Start, SelectedLength;
  } cases[] = {
      {" TAlign:\n Kind:\n", 1, 6, 1, 6},          // in the first line: nothing to discount
      {" TAlign:\n Kind:\n", 11, 4, 10, 4},        // one line end before it
      {" a\n b\n c\n Parent: x\n", 13, 6, 10, 6},  // three line ends before it
      {" a\n b\n", 2, 4, 2, 3},                    // across a line end: its CR is not in the memo
      {" a\n b\n", 0, 0, 0, 0},                    // no hit: the caret at the top
      {" a\n", 2, 9, 2, 1},                        // running past the end stops there
  };
  for (const auto& c : cases) {
    const std::string withLineEnds = WithLineEnds(c.Plain);
    const PlainRange range = PlainRangeOf(withLineEnds, c.Offset, c.Length);
    EXPECT_EQ(range.start, c.Start) << c.Plain << " @" << c.Offset;
    EXPECT_EQ(range.length, c.SelectedLength) << c.Plain << " @" << c.Offset;
  }
  // The round trip over a real-sized text: every occurrence of a word lands on that word.
  std::string plain;
  for (int i = 0; i < 50; ++i) plain += " Property Tag" + std::to_string(i) + ":   Longint\n";
  const std::string withLineEnds = WithLineEnds(plain);
  for (std::size_t at = withLineEnds.find("Longint"); at != std::string::npos;
       at = withLineEnds.find("Longint", at + 1)) {
    const PlainRange range = PlainRangeOf(withLineEnds, at, 7);
    EXPECT_EQ(plain.substr(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.length)), "Longint");
  }
}

}  // namespace
