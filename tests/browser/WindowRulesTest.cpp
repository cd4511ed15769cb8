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

}  // namespace
