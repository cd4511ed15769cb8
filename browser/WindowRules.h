// SPDX-License-Identifier: MIT
// The window's rules that need no widget: the type a double-clicked word names, and the match
// rule a search uses.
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
