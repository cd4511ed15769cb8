// SPDX-License-Identifier: MIT
// Navigation: arrow keys through the type list and the history, the memo's double-click jump.
#include "BrowserFixture.h"

#include <functional>
#include <vector>

namespace {

using NavigationTest = BrowserTest;

TEST_F(NavigationTest, WrapIndexStepsWithWrapAroundAtBothEnds) {
  struct Case {
    std::int32_t index, last;
    bool backward;
    std::int32_t expected;
  };
  const Case cases[] = {
      {-1, 189, false, 0}, {-1, 189, true, 189}, {0, 189, true, 189}, {189, 189, false, 0},
      {5, 189, false, 6},  {5, 189, true, 4},    {-1, -1, false, 0},  {-1, -1, true, -1},
      {0, 0, false, 0},    {0, 0, true, 0},    {188, 189, false, 189},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapIndex(c.index, c.last, c.backward), c.expected)
        << c.index << " " << c.last << " " << c.backward;
  }
}

TEST_F(NavigationTest, UpAndDownStepThroughTheListWithWrapAround) {
  Press(Qt::Key_Down);  // nothing selected: the first item
  EXPECT_EQ(Shown(), "Boolean");
  EXPECT_EQ(MemoText(), ExpectedMemoText("Boolean", true));
  EXPECT_EQ(infoBox->title(), "Boolean");
  Press(Qt::Key_Up);  // from the first to the last
  EXPECT_EQ(Shown(), "Word");
  Press(Qt::Key_Down);  // from the last to the first
  EXPECT_EQ(Shown(), "Boolean");
  Press(Qt::Key_Down);  // one step: the list itself never moves as well
  EXPECT_EQ(Shown(), "Byte");
  EXPECT_EQ(History(), (QStringList{"Byte", "Word", "Boolean"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(NavigationTest, UpWithNothingSelectedShowsTheLastItem) {
  Press(Qt::Key_Up);
  EXPECT_EQ(Shown(), "Word");
}

// Wherever the focus is, the window takes the arrow keys: the list, the memo and the combo
// never see them.
TEST_F(NavigationTest, ArrowKeysNeverReachTheFocusedControl) {
  ClickType("TLabel");
  ClickType("TMemo");  // history: TMemo, TLabel

  // The memo: its caret stays where the user put it when Left finds the type shown already.
  memo->setFocus();
  PickHistory(0);
  memo->setFocus();
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(3))).center());
  const int caret = memo->textCursor().position();
  ASSERT_GT(caret, 0);
  Press(Qt::Key_Right);  // history index 0 -> 1: TLabel
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(memo->textCursor().position(), 0);
  Press(Qt::Key_Down);  // the type list moves, not the caret
  EXPECT_EQ(Shown(), NameAt(Item("TLabel").row() + 1));
  EXPECT_EQ(memo->textCursor().position(), 0);
  EXPECT_FALSE(memo->textCursor().hasSelection());

  // The combo: Up and Down step the type list; the combo's own selection follows the shown
  // type only.
  combo->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), combo);
  ASSERT_EQ(History(), (QStringList{Shown(), "TMemo", "TLabel"}));
  Press(Qt::Key_Up);
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(combo->currentIndex(), 2);
  Press(Qt::Key_Left);  // history index 2 -> 1
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(Shown(), "TMemo");

  // The list: Left and Right move the history, never the list's own selection.
  list->setFocus();
  Press(Qt::Key_Right);
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_TRUE(errors.empty());
}

TEST_F(NavigationTest, LeftAndRightWalkTheHistoryWithWrapAround) {
  for (const char* name : {"TLabel", "TMemo", "TButton"}) ClickType(name);
  const QStringList history{"TButton", "TMemo", "TLabel"};
  ASSERT_EQ(History(), history);
  ASSERT_EQ(combo->currentIndex(), 0);

  struct Step {
    Qt::Key key;
    int entry;
  };
  // Left on the top entry goes to the last, Right on the last to the top.
  for (const Step& step : {Step{Qt::Key_Left, 2}, Step{Qt::Key_Right, 0}, Step{Qt::Key_Right, 1},
                           Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 1}, Step{Qt::Key_Left, 0}}) {
    Press(step.key);
    EXPECT_EQ(combo->currentIndex(), step.entry);
    EXPECT_EQ(Shown(), history[step.entry]);
    EXPECT_EQ(MemoText(), ExpectedMemoText(history[step.entry].toStdString(), true));
    EXPECT_EQ(History(), history);  // moving never reorders
  }
}

TEST_F(NavigationTest, EmptyAndOneEntryHistoriesChangeNothing) {
  // Empty: nothing visible happens, and the key is still consumed.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
    Press(key);
    EXPECT_EQ(form->SelectedTypeIndex(), -1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(infoBox->title(), "Type Information:");
  }
  ClickType("TLabel");
  memo->moveCursor(QTextCursor::End);
  const int caret = memo->textCursor().position();
  int linesDescribed = 0;
  DescriptionSeam::LineObserver = [&](std::string_view) { ++linesDescribed; };
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
    Press(key);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(History(), QStringList{"TLabel"});
    EXPECT_EQ(Shown(), "TLabel");
  }
  EXPECT_EQ(linesDescribed, 0);
  EXPECT_EQ(memo->textCursor().position(), caret);
  EXPECT_TRUE(errors.empty());
}

TEST_F(NavigationTest, ShiftPassesArrowKeysToTheFocusedControl) {
  ClickType("TButton");
  memo->setFocus();
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(memo->textCursor().selectionStart(), 0);
  EXPECT_EQ(memo->textCursor().selectedText(), QString(" TButton:") + QChar::ParagraphSeparator + " ");
  EXPECT_EQ(Shown(), "TButton");

  // The list moves its own selection, and that is the user's change of the selection.
  list->setFocus();
  Press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Shown(), NameAt(Item("TButton").row() + 1));
  EXPECT_EQ(infoBox->title(), Shown());
  EXPECT_EQ(History().first(), Shown());
}

// Double-clicks on words of a real description.
TEST_F(NavigationTest, DoubleClickOnAWordShowsTheTypeItNames) {
  struct Case {
    const char* context;   // text in the memo that holds the word
    int offset;            // where the word starts inside it
    const char* selected;  // the word the double-click selects
    const char* shows;     // the type shown afterwards; empty: nothing happens
  };
  const Case cases[] = {
      {"(Sender: TObject);", 9, "TObject);", "TObject"},            // followed by ";" and ")"
      {"TObject; Source: TObject;", 0, "TObject;", "TObject"},      // followed by ";"
      {"(Sender: TObject);", 0, "(Sender:", ""},                   // starts with "("
      {"dmAutomatic)", 0, "dmAutomatic)", ""},                    // names no type
      {"Property Cursor:        TCursor", 24, "TCursor", "TCursor"},  // a plain name
      {"Property Hint:          string", 0, "Property", ""},
      {" TButton:", 1, "TButton:", ""},                             // the shown type's own header
      {"Parent:         TButtonControl", 16, "TButtonControl", "TButtonControl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    ClickType("TButton");
    const QString before = memo->toPlainText();
    const int historyBefore = combo->count();
    DoubleClickMemoAt(MemoPositionOf(c.context) + c.offset + 1);
    if (*c.shows == 0) {
      EXPECT_EQ(memo->textCursor().selectedText(), c.selected);
      EXPECT_EQ(Shown(), "TButton");
      EXPECT_EQ(memo->toPlainText(), before);
      EXPECT_EQ(combo->count(), historyBefore);
    } else {
      EXPECT_EQ(Shown(), c.shows);
      EXPECT_EQ(infoBox->title(), c.shows);
      EXPECT_EQ(MemoText(), ExpectedMemoText(c.shows, true));
    }
  }
  // Just behind a word's last character: the right half of the ";" in "TObject; Source".
  ClickType("TButton");
  DoubleClickMemoAt(MemoPositionOf("TObject; Source") + 7, 0.75);
  EXPECT_EQ(Shown(), "TObject");
  EXPECT_TRUE(errors.empty());
}

TEST_F(NavigationTest, DoubleClickSelectsTheWholeRunOfVisibleCharacters) {
  ClickType("TNotifyEvent");
  const int at = MemoPositionOf("(Sender:");
  DoubleClickMemoAt(at + 3);
  EXPECT_EQ(memo->textCursor().selectedText(), "(Sender:");
  // The last character of a word selects the same word.
  memo->SelectWordAt(MemoPositionOf("TObject);") + 8);
  EXPECT_EQ(memo->textCursor().selectedText(), "TObject);");
}

TEST_F(NavigationTest, NameOfTheShownTypeInOtherCaseDoesNothing) {
  ClickType("TButton");
  int linesDescribed = 0;
  DescriptionSeam::LineObserver = [&](std::string_view) { ++linesDescribed; };
  form->SelectTypeByName("tbutton");
  EXPECT_EQ(linesDescribed, 0);
  form->SelectTypeByName("tobject");  // other case: that type
  EXPECT_EQ(Shown(), "TObject");
}

// F12 wherever the focus is, and Enter in the description, follow the word at the caret as a
// double-click does.
TEST_F(NavigationTest, F12AndEnterFollowTheWordAtTheCaret) {
  struct Case {
    const char* name;
    Qt::Key key;
    bool fromList;
  };
  const Case cases[] = {{"F12 in the memo", Qt::Key_F12, false},
                        {"Enter in the memo", Qt::Key_Return, false},
                        {"F12 in the list", Qt::Key_F12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickType("TButton");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(MemoPositionOf("TButtonControl") + 2);
    memo->setTextCursor(cursor);
    (c.fromList ? static_cast<QWidget*>(list) : memo)->setFocus();
    Press(c.key);
    EXPECT_EQ(Shown(), "TButtonControl");
    EXPECT_EQ(infoBox->title(), "TButtonControl");
  }
  EXPECT_TRUE(errors.empty());
}

// Alt+Left and Alt+Right step through the history as Left and Right do. The mouse's back button
// goes to the type shown before (down the history, as Right), the forward button up again.
TEST_F(NavigationTest, AltArrowsAndMouseButtonsStepThroughTheHistory) {
  struct Case {
    const char* name;
    std::function<void()> step;
    const char* shown;
  };
  const Case cases[] = {
      {"Alt+Left", [this] { Press(Qt::Key_Left, Qt::AltModifier); }, "TButton"},
      {"Alt+Right", [this] { Press(Qt::Key_Right, Qt::AltModifier); }, "TForm"},
      {"back button", [this] { QTest::mouseClick(memo->viewport(), Qt::BackButton); }, "TForm"},
      {"forward button", [this] { QTest::mouseClick(list->viewport(), Qt::ForwardButton); }, "TButton"},
  };
  for (const char* name : {"TButton", "TForm", "TMemo"}) ClickType(name);
  ASSERT_EQ(History(), QStringList({"TMemo", "TForm", "TButton"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickType("TMemo");
    c.step();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(combo->currentText(), c.shown);
    EXPECT_EQ(History(), QStringList({"TMemo", "TForm", "TButton"}));
  }
  // Back twice and forward twice retrace the way the user came.
  ClickType("TMemo");
  std::vector<QString> way;
  for (Qt::MouseButton button : {Qt::BackButton, Qt::BackButton, Qt::ForwardButton, Qt::ForwardButton}) {
    QTest::mouseClick(memo->viewport(), button);
    way.push_back(Shown());
  }
  EXPECT_EQ(way, (std::vector<QString>{"TForm", "TButton", "TForm", "TMemo"}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
