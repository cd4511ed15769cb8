// SPDX-License-Identifier: MIT
// Search through the find dialog, as the user fills it in and presses Find Next; F3 repeats.
#include "BrowserFixture.h"

#include "ScanProgressBar.h"
#include "TextRules.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionProgressBar>

namespace {

using SearchTest = SearchFixture;

// Counts the times a widget shows.
struct ShowCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++count;
    return false;
  }
};

TEST_F(SearchTest, MemoInTheTypeListFindsEachNameThenWrapsAround) {
  OpenDialog(false);
  EXPECT_EQ(dialog->windowTitle(), "Find in Type List");
  EXPECT_TRUE(wholeWord->isVisible());
  EXPECT_FALSE(dialog->findChild<QGroupBox*>("Direction")->isVisible());
  Type("memo");
  ClickFindNext();
  EXPECT_EQ(Shown(), "TCustomMemo");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(findAgain->isEnabled());
  EXPECT_EQ(MemoText(), ExpectedMemoText("TCustomMemo", true));
  for (const char* next : {"TCustomMemoryStream", "TMemo", "TMemoryStream", "TCustomMemo"}) {
    FindAgain();
    EXPECT_EQ(Shown(), next);
    EXPECT_EQ(infoBox->title(), next);
    // A type-list search leaves the memo's caret at the top.
    EXPECT_FALSE(memo->textCursor().hasSelection());
  }
  EXPECT_EQ(History(), (QStringList{"TMemoryStream", "TMemo", "TCustomMemoryStream", "TCustomMemo"}));
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SearchTest, WholeWordComparesTheWholeNameAndMatchCaseItsLetters) {
  OpenDialog(false);
  Tick(wholeWord, true);
  Type("tmemo");
  ClickFindNext();
  EXPECT_EQ(Shown(), "TMemo");
  FindAgain();  // the only match is the shown type: found after all others, nothing new shown
  EXPECT_EQ(Shown(), "TMemo");
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(History(), QStringList{"TMemo"});

  OpenDialog(false);
  EXPECT_TRUE(wholeWord->isChecked());  // the dialog keeps the user's options and text
  EXPECT_EQ(findWhat->text(), "tmemo");
  EXPECT_FALSE(findAgain->isEnabled());
  Tick(matchCase, true);
  ClickFindNext();
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(findAgain->isEnabled());
  EXPECT_EQ(Shown(), "TMemo");
  Type("TMemo");
  ClickFindNext();  // exact name, only the shown type
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Shown(), "TMemo");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(findAgain->isEnabled());
}

TEST_F(SearchTest, NoMatchBeepsOnceAndChangesNothing) {
  ClickType("TLabel");
  OpenDialog(false);
  Type("NoTypeIsCalledSo");
  int linesDescribed = 0;
  DescriptionSeam::LineObserver = [&](std::string_view) { ++linesDescribed; };
  ClickFindNext();
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(findAgain->isEnabled());
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(linesDescribed, 0);
  Type("");  // an empty text matches nothing
  ClickFindNext();
  EXPECT_EQ(beeps, 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SearchTest, MatchFunctionsFollowTheirRules) {
  struct Case {
    std::int32_t (*match)(const std::string&, std::string_view);
    const char* text;
    const char* candidate;
    std::int32_t expected;
  };
  const Case cases[] = {
      {MatchEqualStr, "TMemo", "TMemo", 1},      {MatchEqualStr, "tmemo", "TMemo", 0},
      {MatchEqualStr, "TMemo", "TMemos", 0},     {MatchEqualText, "tmemo", "TMemo", 1},
      {MatchEqualText, "tmem", "TMemo", 0},      {MatchEqualText, "\xe4", "\xc4", 0},
      {MatchEqualText, "", "", 1},               {MatchPos, "Memo", "TCustomMemo", 8},
      {MatchPos, "memo", "TCustomMemo", 0},      {MatchPos, "", "TMemo", 0},
      {MatchPos, "T", "", 0},                    {MatchPosLower, "memo", "TCustomMEMO", 8},
      {MatchPosLower, "Memo", "TMemo", 0},       {MatchPosLower, "\xe4", "\xc4", 0},
      // The first character in either case, a false start of each case before the match.
      {MatchPosLower, "memo", "MeM mEmx TMEMO", 11}, {MatchPosLower, "memo", "TMem", 0},
      {MatchPosLower, "o;", "Of o o;", 6},       {MatchPosLower, "tmemo", "TMemo", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.match(c.text, c.candidate), c.expected) << c.text << " / " << c.candidate;
  }
  EXPECT_EQ(LowerAscii("ABC xyz [\\]@\xc4"), "abc xyz [\\]@\xc4");
}

TEST_F(SearchTest, DescriptionSearchIgnoresAndHidesWholeWord) {
  OpenDialog(false);
  Tick(wholeWord, true);
  Type("SysUtils");
  OpenDialog(true);
  EXPECT_EQ(dialog->windowTitle(), "Find in Type Descriptions");
  EXPECT_FALSE(wholeWord->isVisible());
  EXPECT_TRUE(dialog->Options().Contains(frWholeWord));
  EXPECT_TRUE(SearchDescriptions);
  ClickFindNext();  // a part of a line: whole word would have found nothing
  EXPECT_EQ(Shown(), "Exception");
  EXPECT_EQ(memo->textCursor().selectedText(), "SysUtils");
  EXPECT_EQ(beeps, 0);
  // Its only match is the shown type: found again after all others, selected again.
  memo->moveCursor(QTextCursor::Start);
  FindAgain();
  EXPECT_EQ(Shown(), "Exception");
  EXPECT_EQ(memo->textCursor().selectedText(), "SysUtils");
  EXPECT_EQ(History(), QStringList{"Exception"});
  // Back in type-list mode the box shows again, ticked as the user left it.
  OpenDialog(false);
  EXPECT_TRUE(wholeWord->isVisible());
  EXPECT_TRUE(wholeWord->isChecked());
}

TEST_F(SearchTest, DescriptionSearchSelectsTheFirstOccurrenceInView) {
  ClickType("TBrushStyle");  // the next type with the text is TButton, where it is deep down
  OpenDialog(true);
  Tick(matchCase, true);
  Type("System");
  ClickFindNext();
  ASSERT_EQ(Shown(), "TButton");
  const std::string text = MemoText();
  ASSERT_NE(text.find("System"), std::string::npos);
  const QTextCursor cursor = memo->textCursor();
  EXPECT_EQ(cursor.selectedText(), "System");
  EXPECT_EQ(cursor.selectionStart(), memo->toPlainText().indexOf("System"));
  EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect().center()));
  EXPECT_GT(memo->verticalScrollBar()->value(), 0);

  // Lowered search: the first occurrence in any case; several are in the memo.
  OpenDialog(true);
  Tick(matchCase, false);
  Type("SENDER");
  ClickType("TBrushStyle");
  OpenDialog(true);
  ClickFindNext();
  ASSERT_EQ(Shown(), "TButton");
  EXPECT_GE(memo->toPlainText().count("Sender"), 2);
  EXPECT_EQ(memo->textCursor().selectedText(), "Sender");
  EXPECT_EQ(memo->textCursor().selectionStart(), memo->toPlainText().indexOf("Sender"));
  EXPECT_EQ(BufferedLines(), 0);
  EXPECT_TRUE(errors.empty());
}

// With the ancestor button up before any type was shown, the scan describes without the
// ancestors, as the display does: the type it finds shows the text, selected.
TEST_F(SearchTest, DescriptionSearchDescribesAsTheAncestorButtonSays) {
  const auto firstDescribing = [](const std::string& text, bool ancestors) -> std::string {
    for (const CatalogEntry& entry : SortedCatalog()) {
      const std::string name(entry.Name);
      if (LowerAscii(ExpectedMemoText(name, ancestors)).find(text) != std::string::npos) return name;
    }
    return {};
  };
  const std::string expected = firstDescribing("tpersistent", false);
  ASSERT_FALSE(expected.empty());
  // With the ancestors the scan would stop earlier, at a type whose own lines lack the text.
  ASSERT_NE(firstDescribing("tpersistent", true), expected);

  ClickAncestors();
  ASSERT_FALSE(ancestors->isChecked());
  OpenDialog(true);
  Type("tpersistent");
  ClickFindNext();
  EXPECT_EQ(Shown().toStdString(), expected);
  EXPECT_EQ(MemoText(), ExpectedMemoText(expected, false));
  EXPECT_EQ(memo->textCursor().selectedText().toLower(), "tpersistent");
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(errors.empty());
}

// The bar builds its whole style option wherever it may paint; only a step with updates off,
// which paints nothing, gets the geometry and values alone.
TEST(ScanProgressBar, BuildsItsWholeStyleOptionWhereverItMayPaint) {
  struct Bar : TScanProgressBar {
    QStyleOptionProgressBar Option() const {
      QStyleOptionProgressBar option;
      initStyleOption(&option);
      return option;
    }
  } bar;
  bar.setRange(0, 190);
  bar.setValue(95);
  bar.setTextVisible(false);
  bar.resize(346, 17);
  const struct {
    bool Stepping, UpdatesEnabled, Whole;
  } cases[] = {{false, true, true}, {false, false, true}, {true, true, true}, {true, false, false}};
  for (const auto& c : cases) {
    bar.SetStepping(c.Stepping);
    bar.setUpdatesEnabled(c.UpdatesEnabled);
    const QStyleOptionProgressBar option = bar.Option();
    SCOPED_TRACE(testing::Message() << "stepping " << c.Stepping << ", updates " << c.UpdatesEnabled);
    EXPECT_EQ(option.rect, bar.rect());
    EXPECT_EQ(option.progress, 95);
    EXPECT_EQ(option.maximum, 190);
    EXPECT_TRUE(option.state & QStyle::State_Horizontal);
    EXPECT_FALSE(option.textVisible);
    EXPECT_EQ(option.styleObject == &bar, c.Whole);
    // Its hidden text is worked out only outside a scan.
    EXPECT_EQ(option.text, c.Stepping ? QString() : QString("50%"));
  }
}

TEST_F(SearchTest, ProgressBarShowsDuringADescriptionScanOnly) {
  struct Seen {
    int lines = 0;
    int hidden = 0;
    int lastValue = -1;
    bool advanced = true;
    int maximum = 0;
    int descriptions = 0;  // the "Kind" lines at depth 0, one per description
    bool steppedPerItem = true;
  } seen;
  DescriptionSeam::LineObserver = [&](std::string_view line) {
    ++seen.lines;
    if (line.starts_with("Kind:")) {
      // Before each description the bar has advanced once per item examined before it.
      if (progress->value() != seen.descriptions) seen.steppedPerItem = false;
      ++seen.descriptions;
    }
    if (!progress->isVisible()) ++seen.hidden;
    if (progress->value() < seen.lastValue) seen.advanced = false;
    seen.lastValue = progress->value();
    seen.maximum = progress->maximum();
  };
  OpenDialog(true);
  Type("NothingDescribesThis");
  ClickFindNext();  // not found: every type described once
  EXPECT_EQ(beeps, 1);
  EXPECT_GT(seen.lines, 190);
  EXPECT_EQ(seen.hidden, 0);
  EXPECT_TRUE(seen.advanced);
  EXPECT_EQ(seen.lastValue, 189);
  EXPECT_EQ(seen.maximum, 190);
  EXPECT_EQ(seen.descriptions, 190);
  EXPECT_TRUE(seen.steppedPerItem);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(BufferedLines(), 0);

  seen = Seen{};
  Type("SysUtils");
  ClickFindNext();  // found
  EXPECT_EQ(Shown(), "Exception");
  EXPECT_FALSE(progress->isVisible());
  // Its own display came after the scan, with the bar hidden again.
  EXPECT_GT(seen.hidden, 0);

  // A type-list search never shows it.
  seen = Seen{};
  OpenDialog(false);
  Type("TLabel");
  ClickFindNext();
  EXPECT_EQ(Shown(), "TLabel");
  EXPECT_EQ(seen.lines - seen.hidden, 0);
  EXPECT_FALSE(progress->isVisible());
}

// A failure in the middle of a description scan goes to the error report once; the bar is
// hidden and the buffer emptied all the same.
TEST_F(SearchTest, FailureDuringADescriptionScanHidesTheBarAndEmptiesTheBuffer) {
  ClickType("TLabel");
  OpenDialog(true);
  Type("NothingDescribesThis");
  int lines = 0;
  bool barShownAtFailure = false;
  DescriptionSeam::LineObserver = [&](std::string_view) {
    if (++lines < 100) return;
    barShownAtFailure = progress->isVisible();
    throw std::runtime_error("Description broke off.");
  };
  ClickFindNext();
  EXPECT_EQ(errors, std::vector<std::string>{"Description broke off."});
  EXPECT_TRUE(barShownAtFailure);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(BufferedLines(), 0);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(Shown(), "TLabel");
}

TEST_F(SearchTest, FindAgainDoesNothingBeforeASuccessfulSearch) {
  Press(Qt::Key_F3);
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_EQ(beeps, 0);
  OpenDialog(false);
  Type("Memo");
  ActivateMainWindow();
  Press(Qt::Key_F3);  // the dialog's opening disabled it
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
}

// The place is taken when the window first appears: moving the window before the first Ctrl+F
// does not move it. The dialog's frame stands there, not its client area.
TEST_F(SearchTest, DialogOpensFirstWhereInfoBoxStoodWhenTheWindowAppeared) {
  const QPoint corner = infoBox->mapToGlobal(QPoint(0, 0));
  form->move(form->pos() + QPoint(50, 40));
  ASSERT_TRUE(QTest::qWaitFor([&] { return infoBox->mapToGlobal(QPoint(0, 0)) == corner + QPoint(50, 40); }));
  OpenDialog(false);
  EXPECT_EQ(dialog->frameGeometry().topLeft(), corner);
  EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()), corner);
}

TEST_F(SearchTest, DialogOpensFirstAtInfoBoxAndThenWhereItWasLeft) {
  const QPoint corner = infoBox->mapToGlobal(QPoint(0, 0));
  OpenDialog(false);
  EXPECT_EQ(QPoint(dialog->Left(), dialog->Top()), corner);
  dialog->move(corner + QPoint(40, 30));  // the user drags it
  QTest::mouseClick(dialog->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  OpenDialog(true);
  EXPECT_EQ(dialog->pos(), corner + QPoint(40, 30));
  // Opening again while open closes and reopens it in the other mode.
  OpenDialog(false);
  EXPECT_EQ(dialog->windowTitle(), "Find in Type List");
  EXPECT_FALSE(SearchDescriptions);
}

// A maximize request does not stick: the dialog opens again at its own size.
TEST_F(SearchTest, FindDialogOpensAtItsOwnSizeAfterAMaximizeRequest) {
  OpenDialog(false);
  const QSize own = dialog->size();
  EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  dialog->setWindowState(Qt::WindowMaximized);
  QTest::keyClick(findWhat, Qt::Key_Escape);
  ASSERT_FALSE(dialog->isVisible());
  OpenDialog(false);
  EXPECT_FALSE(dialog->isMaximized());
  EXPECT_EQ(dialog->size(), own);
}

// A search that finds nothing also says so, without a modal box: in the tool strip where the
// user sees it, and as an alert that a screen reader announces each time it shows. The next
// search and the next opening of the dialog take it away.
TEST_F(SearchTest, NoMatchIsShownAndAnnouncedAsAnAlert) {
  struct Case {
    bool descriptions;
    const char* missing;
    const char* present;
  };
  const Case cases[] = {{false, "NoTypeIsCalledSo", "TMemo"}, {true, "no description says this", "tkClass"}};
  auto* alert = form->findChild<QLabel*>("SearchAlert");
  ASSERT_NE(alert, nullptr);
  EXPECT_FALSE(alert->isVisible());
  ShowCounter shows;
  alert->installEventFilter(&shows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    OpenDialog(c.descriptions);
    EXPECT_FALSE(alert->isVisible());
    Type(c.missing);
    shows.count = 0;
    for (int search = 1; search <= 2; ++search) {
      ClickFindNext();
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_TRUE(alert->isVisible());
      EXPECT_EQ(shows.count, search);
      EXPECT_EQ(alert->text(), QString("Not found: ") + c.missing);
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(alert);
      ASSERT_NE(access, nullptr);
      EXPECT_EQ(access->role(), QAccessible::AlertMessage);
      EXPECT_EQ(access->text(QAccessible::Name), alert->text());
    }
    EXPECT_FALSE(progress->isVisible());
    Type(c.present);
    ClickFindNext();
    EXPECT_FALSE(alert->isVisible());
  }
  EXPECT_EQ(beeps, 4);
  // A switch of library starts afresh.
  OpenDialog(false);
  Type("NoTypeIsCalledSo");
  ClickFindNext();
  ASSERT_TRUE(alert->isVisible());
  ActivateMainWindow();
  Press(Qt::Key_2, Qt::ControlModifier);
  EXPECT_FALSE(alert->isVisible());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
