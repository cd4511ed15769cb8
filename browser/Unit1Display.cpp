// SPDX-License-Identifier: MIT
// Showing a type: the description into the memo, the name into the caption, the history.
#include "Unit1.h"

#include "DescriptionMemo.h"
#include "Describer.h"
#include "DescriptionLines.h"
#include "DescriptionSeam.h"
#include "TextRules.h"
#include "TypeListBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

std::function<void(std::string_view line)> DescriptionSeam::LineObserver;

namespace {

constexpr int kHistoryLength = 12;  // the history combo's drop-down count

void DescriptionSink(void* context, std::string_view line) {
  static_cast<TForm1*>(context)->AddDescriptionLine(line);
}

// The string-list lookup: the first of `count` entries equal to `name` ignoring case, or -1.
template <typename TextAt>
int FindIgnoringCase(int count, TextAt textAt, const QString& name) {
  const std::size_t found = FindTextAscii(static_cast<std::size_t>(count), name.toLatin1().toStdString(),
                                          [&textAt](std::size_t i) { return textAt(static_cast<int>(i)).toLatin1().toStdString(); });
  return found < static_cast<std::size_t>(count) ? static_cast<int>(found) : -1;
}

}  // namespace

std::string TForm1::MemoText() const { return WithLineEnds(Memo1->toPlainText().toLatin1().toStdString()); }

void TForm1::SelectInMemo(std::string_view memoText, std::size_t offset, std::size_t length) {
  const PlainRange range = PlainRangeOf(memoText, offset, length);
  QTextCursor cursor = Memo1->textCursor();
  cursor.setPosition(range.start);
  cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
  Memo1->setTextCursor(cursor);
  Memo1->ensureCursorVisible();
}

int TForm1::SelectedTypeIndex() const {
  const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void TForm1::SelectTypeIndex(int index) {
  const QSignalBlocker blocker(ListBox1);
  if (index < 0 || index >= ListBox1->count()) {
    ListBox1->clearSelection();
    return;
  }
  ListBox1->selectionModel()->setCurrentIndex(TypeItem(index), QItemSelectionModel::ClearAndSelect);
  ListBox1->scrollTo(TypeItem(index));
}

void TForm1::AddDescriptionLine(std::string_view line) {
  LineBuffer->Append(line);
  if (DescriptionSeam::LineObserver) DescriptionSeam::LineObserver(line);
}

void TForm1::DescribeListItem(int index) {
  const std::size_t entry = TypeEntry(index);
  for (const std::string& line : library_->LinesBefore(entry)) AddDescriptionLine(line);
  const CatalogEntry& type = typeModel_->Types().At(entry);
  DescribeType(0, type.Name, type.Record, DescriptionSink, this);
}

void TForm1::ShowSelectedType() {
  const int selected = SelectedTypeIndex();
  if (selected < 0) return;  // nothing selected: nothing to show
  const QString name = TypeItemText(selected);
  shownName_ = TypeItem(selected).data(TypeNameRole).toByteArray();
  // Whatever happens while describing, the memo gets what was produced and the caption the
  // name; a failure is reported after that.
  const auto updateMemoAndCaption = qScopeGuard([this, name] {
    // Clearing and filling the memo is one replacement of its text: the buffer's lines, each
    // ended by CR LF, and one more line end. The caret is then at the top.
    std::string text = LineBuffer->TakeText();
    text += kLineEnd;
    Memo1->ShowText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    Memo1->ensureCursorVisible();
    Memo1->horizontalScrollBar()->setValue(0);
    if (InfoBox->title() != name) InfoBox->setTitle(name);
  });
  TakeAncestorsChoice();
  DescribeListItem(SelectedTypeIndex());

  const int entry = FindIgnoringCase(ComboBox1->count(), [this](int i) { return ComboBox1->itemText(i); }, name);
  if (entry >= 0) {
    ComboBox1->setCurrentIndex(entry);
  } else {
    ComboBox1->insertItem(0, name);
    ComboBox1->setCurrentIndex(0);
    if (ComboBox1->count() > kHistoryLength) ComboBox1->removeItem(ComboBox1->count() - 1);
  }
}

void TForm1::TakeAncestorsChoice() { IncludeAncestors = ShowAncestors->isChecked(); }

void TForm1::SelectTypeByName(const QString& name) {
  // A type the filter hides is there to be shown: the whole list comes back first.
  if (ListedTypeIndex(name) < 0 && ListsType(name)) ClearTypeFilter();
  const int index = ListedTypeIndex(name);
  if (index < 0 || index == SelectedTypeIndex()) return;
  SelectTypeIndex(index);
  ShowSelectedType();
}

void TForm1::ListBox1Click(QObject*) {
  if (SelectedTypeIndex() >= 0) ShowSelectedType();
}

void TForm1::ShowAncestorsClick(QObject*) {
  if (SelectedTypeIndex() >= 0) ShowSelectedType();
}

void TForm1::ComboBox1Change(QObject*) { SelectTypeByName(ComboBox1->currentText()); }
