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
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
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

// A library of the window's list by its word ("class", "qt").
inline LibrarySource& WindowLibrary(std::string_view word) {
  LibrarySource* library = WindowLibraries().Named(word);
  EXPECT_NE(library, nullptr) << word;
  return *library;
}

// The record of a listed type of a library, its name written exactly as listed.
inline const TypeInfoRecord* LibraryRecord(LibrarySource& library, const std::string& name) {
  for (std::size_t i = 0; i < library.TypeCount(); ++i)
    if (library.TypeName(i) == name) return library.TypeRecord(i);
  return nullptr;
}

// The describer's lines for a type, as the describer sends them.
inline std::vector<std::string> DescriberLines(const std::string& name, bool ancestors,
                                               LibrarySource& library = WindowLibrary("class")) {
  const TypeInfoRecord* record = LibraryRecord(library, name);
  EXPECT_NE(record, nullptr) << name;
  return record == nullptr ? std::vector<std::string>{} : Describe(name, record, ancestors);
}

// What the memo shows for a describer's lines: the window's own line buffer makes it (its rule
// has a table of cases in DisplayTest), and a line end closes it.
inline std::string MemoTextOf(const std::vector<std::string>& lines) {
  TDescriptionLines buffer;
  for (const std::string& line : lines) buffer.Append(line);
  return buffer.TakeText() + std::string(kLineEnd);
}

// How many lines the window's line buffer holds: each ends in CR LF.
inline int BufferedLines() {
  const std::string_view text = LineBuffer->Text();
  int lines = 0;
  for (std::size_t at = text.find(kLineEnd); at != std::string_view::npos; at = text.find(kLineEnd, at + 1)) ++lines;
  return lines;
}

// The lines of a recorded file of tests/classlib/expected.
inline std::vector<std::string> RecordedLines(const std::string& fileName) {
  std::ifstream in(std::string(KALEIDEX_EXPECTED_DIR) + "/" + fileName, std::ios::binary);
  EXPECT_TRUE(in) << fileName;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the memo shows for each type of the class library, from the recorded descriptions: each
// recorded line behind one blank, without the blanks it ends in, and CR LF after it; a line end
// closes the text. A type's description starts at the line of its name, in the order of the
// recorded type list.
inline std::map<std::string, std::string> RecordedMemoTexts(bool ancestors) {
  const std::vector<std::string> names = RecordedLines("type-list.txt");
  std::map<std::string, std::string> texts;
  std::string* text = nullptr;
  std::size_t next = 0;
  for (std::string line :
       RecordedLines(ancestors ? "descriptions-with-ancestors.txt" : "descriptions-without-ancestors.txt")) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (next < names.size() && line == names[next] + ":") text = &texts[names[next++]];
    if (text != nullptr) *text += " " + line + "\r\n";
  }
  EXPECT_EQ(next, names.size()) << "a recorded description is missing or out of order";
  for (auto& [name, memo] : texts) memo += "\r\n";
  return texts;
}

// What the memo shows for a listed type: for the class library as recorded, for the other
// libraries as the describer makes it.
inline std::string ExpectedMemoText(const std::string& name, bool ancestors,
                                    LibrarySource& library = WindowLibrary("class")) {
  if (&library != &WindowLibrary("class")) return MemoTextOf(DescriberLines(name, ancestors, library));
  static const std::map<std::string, std::string> recorded[2] = {RecordedMemoTexts(false), RecordedMemoTexts(true)};
  const auto found = recorded[ancestors].find(name);
  EXPECT_NE(found, recorded[ancestors].end()) << "no recorded description of " << name;
  return found == recorded[ancestors].end() ? std::string() : found->second;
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
    list = form->findChild<TTypeListBox*>("ListBox1");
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

  // The item of the type list that shows `name`.
  QModelIndex Item(const QString& name) const {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, -1,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
  }

  // The name the type list shows at `row`.
  QString NameAt(int row) const { return list->model()->index(row, 0).data().toString(); }

  // A mouse click on a name in the type list.
  void ClickType(const QString& name) {
    const QModelIndex item = Item(name);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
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
    return index < 0 ? QString() : NameAt(index);
  }

  // The memo's text as the search reads it.
  std::string MemoText() const { return form->MemoText(); }

  QStringList History() const {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
  }

  TForm1* form = nullptr;
  TTypeListBox* list = nullptr;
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
