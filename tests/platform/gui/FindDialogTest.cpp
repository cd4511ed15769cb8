// SPDX-License-Identifier: MIT
// The find dialog on its own: what it keeps, what it hides, and what it raises.
#include "Beep.h"
#include "ErrorReport.h"
#include "FindDialog.h"
#include "MessageBoxNotices.h"
#include "Notices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Drives a real find dialog with simulated keys and clicks on children looked up by object name,
// then reads the outcome back as options, text, position and events. The fixture gives each test
// its own dialog, still closed, with options and position already set. A test calls Open before it
// checks visibility or sends input, since the children of a hidden dialog count as invisible. The
// hook tests do without the fixture: they replace process-wide hooks and put the saved ones back
// at the end.
class FindDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.SetOptions({frDown, frHideUpDown});
    dialog.SetLeft(120);
    dialog.SetTop(90);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  void Open() {
    dialog.Execute();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  // The lookup needs both the widget class and the object name to match, so changing either in the
  // dialog makes it fail here, with the name in the message.
  template <class T>
  T* Child(const char* name) {
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  TFindDialog dialog;
};

TEST_F(FindDialogTest, OptionsSetTheBoxesAndHidingOptionsTheirVisibility) {
  struct Case {
    TFindOptions options;
    bool wholeWordShown, directionShown, wholeWord, matchCase, down;
  };
  // Hiding a box does not clear its option: the second row expects WholeWord out of sight yet
  // checked. The third row leaves out frDown, so Down is unchecked, and without frHideUpDown the
  // direction group is shown.
  const Case cases[] = {
      {{frDown, frHideUpDown}, true, false, false, false, true},
      {{frDown, frHideUpDown, frHideWholeWord, frWholeWord}, false, false, true, false, true},
      {{frMatchCase}, true, true, false, true, false},
      {{frDown, frWholeWord, frMatchCase}, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    // One dialog serves all rows, so it is closed before the options change and Open shows it
    // anew. On the first row it is not open yet, and closing must do no harm.
    dialog.CloseDialog();
    dialog.SetOptions(c.options);
    Open();
    EXPECT_EQ(Child<QCheckBox>("WholeWord")->isVisible(), c.wholeWordShown);
    EXPECT_EQ(Child<QGroupBox>("Direction")->isVisible(), c.directionShown);
    EXPECT_EQ(Child<QCheckBox>("WholeWord")->isChecked(), c.wholeWord);
    EXPECT_EQ(Child<QCheckBox>("MatchCase")->isChecked(), c.matchCase);
    EXPECT_EQ(Child<QRadioButton>("Down")->isChecked(), c.down);
    EXPECT_TRUE(dialog.Options() == c.options);
  }
}

TEST_F(FindDialogTest, UserChoicesBecomeOptionsAndPersistWhileClosed) {
  Open();
  QTest::keyClicks(Child<QLineEdit>("FindWhat"), "Memo");
  auto* matchCase = Child<QCheckBox>("MatchCase");
  // The click lands near the left edge, on the check mark; the default, the widget's centre, can
  // miss the label when the layout stretches the box.
  QTest::mouseClick(matchCase, Qt::LeftButton, {}, QPoint(5, matchCase->height() / 2));
  EXPECT_TRUE(dialog.Options().Contains(frMatchCase));
  QTest::mouseClick(Child<QPushButton>("Cancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.FindText(), "Memo");
  EXPECT_TRUE(dialog.Options() == (TFindOptions{frDown, frHideUpDown, frMatchCase}));
  Open();
  EXPECT_EQ(Child<QLineEdit>("FindWhat")->text(), "Memo");
  EXPECT_TRUE(Child<QCheckBox>("MatchCase")->isChecked());
}

TEST_F(FindDialogTest, SearchTextTakesAtMost255Characters) {
  Open();
  QTest::keyClicks(Child<QLineEdit>("FindWhat"), QString(300, 'x'));
  // Of the 300 typed characters the last 45 are dropped.
  EXPECT_EQ(dialog.FindText().size(), TFindDialog::MaxFindTextLength);
  EXPECT_EQ(TFindDialog::MaxFindTextLength, 255);
}

TEST_F(FindDialogTest, FindNextAndEnterRaiseTheFindEventAndKeepTheDialogOpen) {
  int finds = 0;
  QObject::connect(&dialog, &TFindDialog::Find, [&] { ++finds; });
  Open();
  QTest::mouseClick(Child<QPushButton>("FindNext"), Qt::LeftButton);
  // Return in the text field must act like the FindNext button, so one click and one key give two
  // events.
  QTest::keyClick(Child<QLineEdit>("FindWhat"), Qt::Key_Return);
  EXPECT_EQ(finds, 2);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FindDialogTest, OpensWhereItWasLastClosed) {
  Open();
  EXPECT_EQ(dialog.pos(), QPoint(120, 90));
  dialog.move(300, 200);
  dialog.CloseDialog();
  // Closing stores the window's position in Left and Top, replacing 120 and 90 from SetUp, and the
  // next Execute reads them.
  EXPECT_EQ(QPoint(dialog.Left(), dialog.Top()), QPoint(300, 200));
  Open();
  EXPECT_EQ(dialog.pos(), QPoint(300, 200));
  // Opening an open dialog only brings it to the front; it stays where it is.
  dialog.Execute();
  EXPECT_EQ(dialog.pos(), QPoint(300, 200));
  EXPECT_TRUE(dialog.isVisible());
}

TEST(GuiHooks, BeepAndErrorReportGoToTheirHooks) {
  int beeps = 0;
  // The setter returns the previous hook. It must be restored before the test ends, because the
  // lambda refers to the local counter.
  const TBeepHook savedBeep = SetBeepHook([&] { ++beeps; });
  MessageBeep();
  EXPECT_EQ(beeps, 1);
  SetBeepHook(savedBeep);

  std::vector<std::string> reports;
  const TErrorReportHook savedReport = SetErrorReportHook([&](std::string_view m) { reports.emplace_back(m); });
  // RunHandler turns what escapes the handler into a report: a standard exception gives its own
  // text, a thrown int the general one, and a normal return nothing. Three calls thus leave two
  // reports.
  RunHandler([] { throw std::runtime_error("List index out of bounds (190)."); });
  RunHandler([] { throw 42; });
  RunHandler([] {});
  EXPECT_EQ(reports, (std::vector<std::string>{"List index out of bounds (190).", "Unknown error."}));
  SetErrorReportHook(savedReport);
}

// The default report and the notices are real message boxes showing the text.
TEST(GuiHooks, DefaultReportAndNoticesShowMessageBoxes) {
  const TMessageHook savedNotice = SetMessageHook({});
  InstallMessageBoxNotices();
  for (bool notice : {false, true}) {
    QString shown;
    // The message box blocks its caller in an event loop of its own, so the timer is set first and
    // fires inside that loop. Accepting the box there lets the call below return, with the text
    // already in shown.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->text();
      box->accept();
    });
    if (notice) {
      ShowMessage("Only one Globals object is valid.  Please delete.");
    } else {
      ReportError("Cannot open file.");
    }
    EXPECT_EQ(shown, notice ? "Only one Globals object is valid.  Please delete." : "Cannot open file.");
  }
  SetMessageHook(savedNotice);
}

}  // namespace
