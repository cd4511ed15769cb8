// SPDX-License-Identifier: MIT
// The real main window, driven as a user drives it: mouse clicks, double-clicks and keys
// through QTest. Beeps and error reports are captured, never shown.
#pragma once

#include "Beep.h"
#include "ClassLibrary.h"
#include "DescriptionLines.h"
#include "DescriptionSeam.h"
#include "DescriptionTesting.h"
#include "DescriptionMemo.h"
#include "Describer.h"
#include "ErrorReport.h"
#include "FindDialog.h"
#include "QtLibrary.h"
#include "TypeCatalog.h"
#include "Unit1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// The tooltip a user gets when resting the pointer on `point` of the list, or an empty text.
inline QString TooltipAt(QAbstractItemView* view, const QPoint& point) {
  // A shown tooltip hides only after a while; the user moves on to the next item afterwards.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) top->close();
  }
  QHelpEvent help(QEvent::ToolTip, point, view->viewport()->mapToGlobal(point));
  QApplication::sendEvent(view->viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The record of a listed type of a library, looked up in the library itself.
inline const TypeInfoRecord* LibraryRecord(TTypeLibrary library, const std::string& name) {
  if (library == TTypeLibrary::ClassLibrary) return TypeInfoOf(name);
  for (const CatalogEntry& entry : QtLibraryCatalog())
    if (entry.Name == name) return entry.Record;
  return nullptr;
}

// The describer's lines for a type, as the describer sends them.
inline std::vector<std::string> DescriberLines(const std::string& name, bool ancestors,
                                               TTypeLibrary library = TTypeLibrary::ClassLibrary) {
  const TypeInfoRecord* record = LibraryRecord(library, name);
  EXPECT_NE(record, nullptr) << name;
  return record == nullptr ? std::vector<std::string>{} : Describe(name, record, ancestors);
}

// What the memo shows for those lines: one blank in front, trailing blanks and control
// characters gone, each line ended by CR LF, and one more line end.
inline std::string MemoTextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : lines) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
    text += " " + line + "\r\n";
  }
  return text + "\r\n";
}

inline std::string ExpectedMemoText(const std::string& name, bool ancestors,
                                    TTypeLibrary library = TTypeLibrary::ClassLibrary) {
  return MemoTextOf(DescriberLines(name, ancestors, library));
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedReport_ = SetErrorReportHook([this](std::string_view message) { errors.emplace_back(message); });
    savedBeep_ = SetBeepHook([this] { ++beeps; });
    IncludeAncestors = true;
    SearchDescriptions = false;
    form = new TForm1;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    list = form->findChild<QListWidget*>("ListBox1");
    memo = form->findChild<TDescriptionMemo*>("Memo1");
    combo = form->findChild<QComboBox*>("ComboBox1");
    infoBox = form->findChild<QGroupBox*>("InfoBox");
    ancestors = form->findChild<QToolButton*>("ShowAncestors");
    progress = form->findChild<QProgressBar*>("ProgressBar1");
    findAgain = form->findChild<QAction*>("FindAgain1");
    dialog = form->findChild<TFindDialog*>("FindDialog1");
    ASSERT_TRUE(list && memo && combo && infoBox && ancestors && progress && findAgain && dialog);
  }

  void TearDown() override {
    DescriptionSeam::LineObserver = {};
    delete form;
    SetErrorReportHook(savedReport_);
    SetBeepHook(savedBeep_);
  }

  QListWidgetItem* Item(const QString& name) const {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
  }

  // A mouse click on a name in the type list.
  void ClickType(const QString& name) {
    QListWidgetItem* item = Item(name);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  // Opens the history with a click and picks an entry with the keys of its drop-down list.
  void PickHistory(int entry) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    int at = view->currentIndex().row();
    while (at < entry) QTest::keyClick(view, Qt::Key_Down), ++at;
    while (at > entry) QTest::keyClick(view, Qt::Key_Up), --at;
    QTest::keyClick(view, Qt::Key_Return);
  }

  void ClickAncestors() { QTest::mouseClick(ancestors, Qt::LeftButton); }

  // A key press as the user makes it: it goes to the control with the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : form, key, modifiers);
  }

  // A double-click on the character at text position `position` of the memo, at `across` of
  // its width from its left edge (the middle unless told).
  void DoubleClickMemoAt(int position, double across = 0.5) {
    QTextCursor cursor(memo->document());
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();  // the user scrolls there first
    const QRect before = memo->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = memo->cursorRect(cursor);
    const QPoint point(before.left() + static_cast<int>((after.left() - before.left()) * across), before.center().y());
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, point);
  }

  // The text position of the first occurrence of `word` in the memo.
  int MemoPositionOf(const QString& word) const {
    const int at = static_cast<int>(memo->toPlainText().indexOf(word));
    EXPECT_GE(at, 0) << word.toStdString();
    return at;
  }

  QString Shown() const {
    const int index = form->SelectedTypeIndex();
    return index < 0 ? QString() : list->item(index)->text();
  }

  QStringList History() const {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
  }

  TForm1* form = nullptr;
  QListWidget* list = nullptr;
  TDescriptionMemo* memo = nullptr;
  QComboBox* combo = nullptr;
  QGroupBox* infoBox = nullptr;
  QToolButton* ancestors = nullptr;
  QProgressBar* progress = nullptr;
  QAction* findAgain = nullptr;
  TFindDialog* dialog = nullptr;
  std::vector<std::string> errors;
  int beeps = 0;

 private:
  TErrorReportHook savedReport_;
  TBeepHook savedBeep_;
};

// The main window with its find dialog, filled in and pressed as a user does.
class SearchFixture : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    findWhat = dialog->findChild<QLineEdit*>("FindWhat");
    wholeWord = dialog->findChild<QCheckBox*>("WholeWord");
    matchCase = dialog->findChild<QCheckBox*>("MatchCase");
    findNext = dialog->findChild<QPushButton*>("FindNext");
    ASSERT_TRUE(findWhat && wholeWord && matchCase && findNext);
  }

  // Ctrl+F or Ctrl+D on the main window.
  void OpenDialog(bool descriptions) {
    ActivateMainWindow();
    Press(descriptions ? Qt::Key_D : Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  }

  void Type(const QString& text) {
    QTest::mouseDClick(findWhat, Qt::LeftButton);
    findWhat->selectAll();
    QTest::keyClick(findWhat, Qt::Key_Delete);
    QTest::keyClicks(findWhat, text);
  }

  static void Tick(QCheckBox* box, bool on) {
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(box->isChecked(), on);
  }

  void ClickFindNext() { QTest::mouseClick(findNext, Qt::LeftButton); }

  // After the dialog closes, the window manager activates the main window again.
  void ActivateMainWindow() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }

  void FindAgain() {
    ActivateMainWindow();
    Press(Qt::Key_F3);
  }

  QLineEdit* findWhat = nullptr;
  QCheckBox* wholeWord = nullptr;
  QCheckBox* matchCase = nullptr;
  QPushButton* findNext = nullptr;
};
