// SPDX-License-Identifier: MIT
// The window's rules that need no widget: the type a double-clicked word names and the match
// rule of a search.
#include "WindowRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Names listed in a Qt-like library, for the cases below.
bool ListedInQt(const std::string& name) {
  static const std::set<std::string> listed = {"QFontDialog::FontDialogOption", "QAction", "QObject", "QWidget",
                                               "Qt::InputMethodQuery", "QList", "QSizePolicy::Policy"};
  return listed.count(name) > 0;
}

bool NothingListed(const std::string&) { return false; }

TEST(TypeNameOfWord, ClassLibraryWordsAreTrimmedAndCutAtTheStops) {
  struct Case {
    const char* word;
    const char* name;
  };
  const Case cases[] = {
      {"TButton", "TButton"},
      {"  \tTNotifyEvent \r", "TNotifyEvent"},
      {"TObject;", "TObject"},
      {"TShiftState)", "TShiftState"},
      {"TForm.Create", "TForm"},
      {"(Sender:", ""},
      {"Sender'", "Sender"},
      {"QWidget*", "QWidget"},
      {"Integer,", "Integer,"},  // nothing else is cut
      {"Word:", "Word:"},
      // The class library keeps its rule for template-looking words.
      {"QList<QAction*>", "QList<QAction"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypeNameOfWord(c.word, false, ListedInQt), c.name) << c.word;
  }
}

TEST(TypeNameOfWord, QtWordsGiveTheInnermostListedName) {
  struct Case {
    const char* word;
    const char* name;
  };
  const Case cases[] = {
      {"QWidget", "QWidget"},
      {"QWidget*", "QWidget"},
      {"QFlags<QFontDialog::FontDialogOption>", "QFontDialog::FontDialogOption"},
      {"QList<QAction*>", "QAction"},
      {"QList<QAction*>;", "QAction"},
      {"QMap<QString,QList<QObject*>>", "QObject"},
      {"QPair<QWidget*,QObject*>", "QWidget"},  // the first of equal depth
      {"QList<int>", "QList"},                  // nothing listed inside: the outer name
      {"updateMicroFocus(Qt::InputMethodQuery", "Qt::InputMethodQuery"},
      {"(QSizePolicy::Policy", "QSizePolicy::Policy"},
      {"QFlags<Unknown>", "QFlags<Unknown>"},  // nothing listed: the cut word, which names nothing
      {"(", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypeNameOfWord(c.word, true, ListedInQt), c.name) << c.word;
  }
  EXPECT_EQ(TypeNameOfWord("updateMicroFocus(Qt::InputMethodQuery", true, NothingListed), "updateMicroFocus");
}

TEST(ChooseMatchRule, WholeWordComparesWholeNamesOnlyInTheTypeList) {
  struct Case {
    bool descriptions, wholeWord, matchCase;
    TMatchRule rule;
  };
  const Case cases[] = {
      {false, true, true, TMatchRule::EqualStr},  {false, true, false, TMatchRule::EqualText},
      {false, false, true, TMatchRule::Pos},      {false, false, false, TMatchRule::PosLower},
      {true, true, true, TMatchRule::Pos},        {true, true, false, TMatchRule::PosLower},
      {true, false, true, TMatchRule::Pos},       {true, false, false, TMatchRule::PosLower},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseMatchRule(c.descriptions, c.wholeWord, c.matchCase), c.rule)
        << c.descriptions << c.wholeWord << c.matchCase;
  }
}

TEST(TypesWidthWithin, TheListAndTheDescriptionKeepTheirLeastWidths) {
  struct Case {
    int requested, clientWidth, width;
  };
  const Case cases[] = {
      {173, 622, 173},  // the window's own layout
      {400, 622, 400},
      {600, 622, 622 - kMinimumInfoWidth},
      {10, 622, kMinimumTypesWidth},
      {173, 250, 250 - kMinimumInfoWidth},
      {173, 100, kMinimumTypesWidth},  // too narrow for both: the list keeps its least width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypesWidthWithin(c.requested, c.clientWidth), c.width) << c.requested << " in " << c.clientWidth;
  }
}

TEST(FrameInside, AFrameIsMovedIntoTheAreaAndShrunkOnlyWhereItIsLarger) {
  struct Case {
    const char* name;
    TScreenRect frame, inside;
  };
  const TScreenRect area{0, 0, 1024, 768};
  const Case cases[] = {
      {"fits", {5, 112, 630, 469}, {5, 112, 630, 469}},
      {"past the right and bottom edges", {600, 500, 630, 469}, {394, 299, 630, 469}},
      {"above and left of the area", {-40, -30, 630, 469}, {0, 0, 630, 469}},
      {"larger than the area", {-111, -69, 1246, 907}, {0, 0, 1024, 768}},
      {"wider only", {-100, 20, 1100, 400}, {0, 20, 1024, 400}},
  };
  for (const Case& c : cases) {
    const TScreenRect inside = FrameInside(c.frame, area);
    EXPECT_TRUE(inside == c.inside) << c.name << ": " << inside.Left << ',' << inside.Top << ' ' << inside.Width
                                    << 'x' << inside.Height;
  }
  // An area that does not start at the screen's corner, as beside a panel.
  EXPECT_TRUE((FrameInside({0, 0, 630, 469}, {0, 24, 1024, 744}) == TScreenRect{0, 24, 630, 469}));
}

}  // namespace
