// SPDX-License-Identifier: MIT
// Showing a type: the memo, the caption, the history, the ancestor button and failures.
#include "BrowserFixture.h"

#include <QScrollBar>

#include <functional>
#include <stdexcept>

namespace {

using DisplayTest = BrowserTest;

// The memo as the search reads it, and as it reads on the screen.
void ExpectMemoShows(const TDescriptionMemo* memo, const std::string& expected) {
  EXPECT_EQ(static_cast<const TForm1*>(memo->window())->MemoText(), expected);
  std::string plain;
  for (char c : expected) {
    if (c != '\r') plain += c;
  }
  EXPECT_EQ(memo->toPlainText().toStdString(), plain);
}

TEST_F(DisplayTest, ClickShowsTheDescriptionAndNamesTheType) {
  // One type of each kind that the list holds.
  for (const char* name : {"TButton", "Boolean", "TNotifyEvent", "TFontStyles", "TFontName", "Char",
                           "string", "TColor", "TDragDropEvent"}) {
    SCOPED_TRACE(name);
    ClickType(name);
    EXPECT_EQ(Shown(), name);
    ExpectMemoShows(memo, ExpectedMemoText(name, true));
    EXPECT_EQ(infoBox->title(), name);
    EXPECT_EQ(combo->currentText(), name);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(BufferedLines(), 0);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DisplayTest, CaretReturnsToTheTopAfterScrolling) {
  ClickType("TForm");
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  memo->moveCursor(QTextCursor::End);
  ClickType("TButton");
  EXPECT_EQ(memo->textCursor().position(), 0);
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
}

// The memo goes from one description to the next in one step: its scroll range never passes
// through that of an empty memo on the way (which would lay out and repaint the memo's frame
// and scroll bars twice over), and it keeps no history of the texts it showed.
TEST_F(DisplayTest, TheMemoGoesToTheNextDescriptionInOneStep) {
  ClickType("TStringGrid");
  std::vector<int> maxima;
  QObject::connect(memo->verticalScrollBar(), &QScrollBar::rangeChanged,
                   [&maxima](int, int maximum) { maxima.push_back(maximum); });
  ClickAncestors();
  ExpectMemoShows(memo, ExpectedMemoText("TStringGrid", false));
  ClickAncestors();
  ExpectMemoShows(memo, ExpectedMemoText("TStringGrid", true));
  ClickType("TButton");
  ExpectMemoShows(memo, ExpectedMemoText("TButton", true));
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  ASSERT_FALSE(maxima.empty());
  for (int maximum : maxima) EXPECT_GT(maximum, 0);
  EXPECT_FALSE(memo->document()->isUndoAvailable());
}

TEST_F(DisplayTest, SinkPutsOneBlankInFrontAndStripsTheEnd) {
  struct Case {
    std::string_view line;
    const char* stored;
  };
  const Case cases[] = {
      {"  Two blanks  \t", "   Two blanks"},
      {"", " "},
      {std::string_view(), " "},
      {"Kind:           tkClass", " Kind:           tkClass"},
      {"a\x01\x1f \x7f", " a\x01\x1f \x7f"},
  };
  for (const Case& c : cases) {
    form->AddDescriptionLine(c.line);
    ASSERT_EQ(BufferedLines(), 1);
    EXPECT_EQ(LineBuffer->TakeText(), std::string(c.stored) + "\r\n");
  }
}

// A description many times the buffer's first size keeps every line through each growth, and
// the buffer serves again once cleared.
TEST_F(DisplayTest, SinkKeepsEveryLineOfALongDescription) {
  for (int round = 0; round < 2; ++round) {
    std::string expected;
    for (int i = 0; i < 400; ++i) {
      const std::string text(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
      form->AddDescriptionLine(text + " \t");
      expected += " " + text + "\r\n";
    }
    EXPECT_EQ(BufferedLines(), 400);
    EXPECT_EQ(LineBuffer->Text(), expected);
    LineBuffer->clear();
    EXPECT_TRUE(LineBuffer->Text().empty());
  }
}

TEST_F(DisplayTest, HistoryKeepsTheTwelveLatestNamesNewestOnTop) {
  QStringList shown;
  for (int i = 0; i < 13; ++i) {
    const QString name = NameAt(10 * i);
    ClickType(name);
    shown.prepend(name);
  }
  EXPECT_EQ(History(), shown.mid(0, 12));
  EXPECT_EQ(combo->currentIndex(), 0);

  // Showing a name that is in the history selects its entry and keeps the order.
  const QStringList before = History();
  ClickType(before[7]);
  EXPECT_EQ(History(), before);
  EXPECT_EQ(combo->currentIndex(), 7);
  EXPECT_EQ(infoBox->title(), before[7]);

  // A pick in the history shows that type.
  PickHistory(3);
  EXPECT_EQ(Shown(), before[3]);
  ExpectMemoShows(memo, ExpectedMemoText(before[3].toStdString(), true));
  EXPECT_EQ(History(), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DisplayTest, PickingTheShownEntryDoesNothing) {
  ClickType("TMemo");
  ClickType("TLabel");
  int linesDescribed = 0;
  DescriptionSeam::LineObserver = [&](std::string_view) { ++linesDescribed; };
  memo->moveCursor(QTextCursor::End);
  const int caret = memo->textCursor().position();
  PickHistory(0);  // "TLabel", shown
  EXPECT_EQ(linesDescribed, 0);
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(memo->textCursor().position(), caret);
  EXPECT_EQ(History(), (QStringList{"TLabel", "TMemo"}));
}

TEST_F(DisplayTest, LookupByNameIgnoresCase) {
  struct Case {
    const char* asked;
    const char* shown;
  };
  for (const Case& c : {Case{"integer", "Integer"}, Case{"STRING", "string"}, Case{"tbutton", "TButton"}}) {
    form->SelectTypeByName(c.asked);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(infoBox->title(), c.shown);
  }
  form->SelectTypeByName("TNoSuchType");
  EXPECT_EQ(Shown(), "TButton");
}

TEST_F(DisplayTest, AncestorButtonShowsTheTypeAgain) {
  ClickType("TButton");
  const std::string withAncestors = ExpectedMemoText("TButton", true);
  const std::string withoutAncestors = ExpectedMemoText("TButton", false);
  ASSERT_NE(withAncestors, withoutAncestors);

  ClickAncestors();
  EXPECT_FALSE(ancestors->isChecked());
  EXPECT_FALSE(IncludeAncestors);
  ExpectMemoShows(memo, withoutAncestors);
  EXPECT_EQ(History(), QStringList{"TButton"});

  ClickAncestors();
  EXPECT_TRUE(ancestors->isChecked());
  ExpectMemoShows(memo, withAncestors);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DisplayTest, AncestorButtonWithoutSelectionWaitsForTheNextDisplay) {
  ClickAncestors();
  EXPECT_FALSE(ancestors->isChecked());
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(infoBox->title(), "Type Information:");
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(IncludeAncestors);  // only a display takes the button's state
  ClickType("TLabel");
  ExpectMemoShows(memo, ExpectedMemoText("TLabel", false));
}

// A failure in the middle of a description still updates the memo and the caption, empties
// the buffer and goes to the error report; the history stays as it was.
TEST_F(DisplayTest, FailureInTheMiddleOfADescriptionIsReportedAfterTheUpdate) {
  ClickType("TMemo");
  int lines = 0;
  DescriptionSeam::LineObserver = [&](std::string_view) {
    if (++lines == 5) throw std::runtime_error("Description broke off.");
  };
  ClickType("TButton");
  ASSERT_EQ(errors, std::vector<std::string>{"Description broke off."});
  const std::string full = ExpectedMemoText("TButton", true);
  std::size_t end = 0;
  for (int i = 0; i < 5; ++i) end = full.find("\r\n", end) + 2;
  EXPECT_EQ(MemoText(), full.substr(0, end) + "\r\n");
  EXPECT_EQ(BufferedLines(), 0);
  EXPECT_EQ(infoBox->title(), "TButton");
  EXPECT_EQ(Shown(), "TButton");
  EXPECT_EQ(History(), QStringList{"TMemo"});
  EXPECT_EQ(memo->textCursor().position(), 0);

  // The program goes on.
  DescriptionSeam::LineObserver = {};
  ClickType("TLabel");
  ExpectMemoShows(memo, ExpectedMemoText("TLabel", true));
  EXPECT_EQ(errors.size(), 1u);
}

// Once a type is shown, no click or key takes the selection from the list: the caption, the
// memo and the history go on naming the selected type, and Down steps on from it.
TEST_F(DisplayTest, TheShownTypeStaysSelectedWhateverTheUserDoesToTheList) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Ctrl+Space on the list", [this] { QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier); }},
      {"Ctrl+click on the selected item",
       [this] {
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           list->visualRect(Item("TButton")).center());
       }},
      {"click below the last item",
       [this] {
         // 14 pixels taller, the list leaves a strip of 15 below its last item.
         form->resize(form->width(), form->height() + 14);
         const QModelIndex last = list->model()->index(list->count() - 1, 0);
         list->scrollTo(last);
         const QRect below = list->visualRect(last).translated(0, 16);
         ASSERT_LT(below.top(), list->viewport()->height());
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(below.center().x(), below.top() + 1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickType("TButton");
    ASSERT_EQ(Shown(), "TButton");
    list->setFocus();
    c.act();
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(Shown(), "TButton");
    EXPECT_EQ(infoBox->title(), "TButton");
    EXPECT_EQ(combo->currentText(), "TButton");
    Press(Qt::Key_Down);
    EXPECT_EQ(Shown(), "TButtonControl");
  }
}

}  // namespace
