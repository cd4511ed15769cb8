// SPDX-License-Identifier: MIT
#include "WindowRules.h"

#include <algorithm>
#include <vector>

namespace {

// Decides, without touching a widget, which type a word names, how a search matches and where the
// window and its seam may go. For a word, the blanks are trimmed and the text is cut at the stops;
// only if that names no listed type, and Qt names are allowed, is the word split into pieces and
// the deepest listed one taken. The functions keep no state: the type list is reached through the
// caller's predicate, and sizes come in as arguments.
constexpr std::string_view kStops = ";.()'*";
constexpr std::string_view kTemplateMarks = "<>,";

// The casts matter for Latin-1 letters: as a signed char they would be negative, count as 32 or
// less and be trimmed away.
std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// Each stop cuts what is left before its first occurrence, in the order of kStops.
std::string_view CutAtStops(std::string_view text) {
  // A stop that is absent gives npos, and substr then keeps everything. After all the cuts the
  // text ends before the earliest stop of any kind.
  for (char stop : kStops) text = text.substr(0, text.find(stop));
  return text;
}

struct TPiece {
  std::string Name;
  int Depth;  // template brackets around it
};

// The names between stops and template marks, each with its depth.
std::vector<TPiece> Pieces(std::string_view word) {
  std::vector<TPiece> pieces;
  std::string name;
  int depth = 0;
  auto endPiece = [&] {
    if (!name.empty()) pieces.push_back({name, depth});
    name.clear();
  };
  for (char c : word) {
    if (kStops.find(c) == std::string_view::npos && kTemplateMarks.find(c) == std::string_view::npos) {
      name += c;
      continue;
    }
    // The piece is closed before the depth changes, so a name in front of '<' gets the outer depth
    // and one in front of '>' the inner: "QList<QAction*>" gives QList at 0 and QAction at 1.
    endPiece();
    if (c == '<') ++depth;
    // A '>' without its '<' leaves the depth at 0 instead of making it negative.
    if (c == '>' && depth > 0) --depth;
  }
  endPiece();
  return pieces;
}

}  // namespace

std::string TypeNameOfWord(std::string_view word, bool qtNames, const TListedName& listed) {
  word = TrimControls(word);
  const std::string cut(CutAtStops(word));
  if (!qtNames || (!cut.empty() && listed(cut))) return cut;
  const std::vector<TPiece> pieces = Pieces(word);
  const TPiece* innermost = nullptr;
  // Only a strictly deeper piece replaces the one found, so of several listed names at the same
  // depth the first wins.
  for (const TPiece& piece : pieces)
    if ((innermost == nullptr || piece.Depth > innermost->Depth) && listed(piece.Name)) innermost = &piece;
  return innermost != nullptr ? innermost->Name : cut;
}

// The whole-word choice has no effect on a description search. For PosLower the caller must lower
// the search text itself, as QueryOf does.
TMatchRule ChooseMatchRule(bool searchDescriptions, bool wholeWord, bool matchCase) {
  if (!searchDescriptions && wholeWord) return matchCase ? TMatchRule::EqualStr : TMatchRule::EqualText;
  return matchCase ? TMatchRule::Pos : TMatchRule::PosLower;
}

int TypesWidthWithin(int requested, int clientWidth) {
  // The list's minimum is applied last and wins when both cannot fit: a client width of 400 limits
  // a request of 500 to 280, while a width of 150 leaves 30 and still gives 64.
  return std::max(kMinimumTypesWidth, std::min(requested, clientWidth - kMinimumInfoWidth));
}

TScreenRect FrameInside(const TScreenRect& frame, const TScreenRect& available) {
  TScreenRect inside = frame;
  inside.Width = std::min(frame.Width, available.Width);
  inside.Height = std::min(frame.Height, available.Height);
  // The size is limited first, so the upper bound never falls below the lower one, which
  // std::clamp requires.
  inside.Left = std::clamp(frame.Left, available.Left, available.Left + available.Width - inside.Width);
  inside.Top = std::clamp(frame.Top, available.Top, available.Top + available.Height - inside.Height);
  return inside;
}
