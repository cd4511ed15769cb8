// SPDX-License-Identifier: MIT
// The window's rules that need no widget: the type a double-clicked word names, the match rule
// a search uses, and the window's geometry.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether a name is in the type list shown, compared as the list's look-up compares.
using TListedName = std::function<bool(const std::string& name)>;

// The type name that a double-clicked word names. Blanks and control characters go from both
// ends, and the word is cut before the first ';', '.', '(', ')', ''' and '*' (a pointer type
// names the class it points to). With `qtNames`, a cut word that names no listed type gives
// the innermost listed name inside it: a template argument ("QFlags<QFontDialog::FontDialog
// Option>", "QList<QAction*>") or the first parameter's type after a parenthesis
// ("updateMicroFocus(Qt::InputMethodQuery"). Empty when nothing is left.
std::string TypeNameOfWord(std::string_view word, bool qtNames, const TListedName& listed);

// The match function a search uses, and whether the search text is lowered for it.
enum class TMatchRule { EqualStr, EqualText, Pos, PosLower };

// A whole-word search compares whole names, and only in the type list; a description search
// looks for the text inside each description.
TMatchRule ChooseMatchRule(bool searchDescriptions, bool wholeWord, bool matchCase);

// The window's geometry: the seam between the type list and the description, and the place of
// the window's frame on the screen.

// The narrowest the type list and the description become when the user moves the seam or
// shrinks the window.
constexpr int kMinimumTypesWidth = 64;
constexpr int kMinimumInfoWidth = 120;

// The width of the type list's group for a requested width in a client area `clientWidth`
// wide: as requested, but the description keeps at least its minimum width, and the list
// never becomes narrower than its own.
int TypesWidthWithin(int requested, int clientWidth);

// A rectangle on the screen, in the screen's coordinates.
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TScreenRect&) const = default;
};

// Where a window's frame goes so that it lies inside the screen's available area: moved in
// where it sticks out, and shrunk only where it is larger than the area.
TScreenRect FrameInside(const TScreenRect& frame, const TScreenRect& available);
