// Showing a type: the description into the memo, the name into the caption, the history.
#include "Unit1.h"

#include "DescriptionMemo.h"
#include "Describer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

std::function<void(std::string_view line)> DescriptionLineObserver;

namespace {

constexpr int kHistoryLength = 12;  // the history combo's drop-down count

void DescriptionSink(void* context, std::string_view line) {
  static_cast<TForm1*>(context)->AddDescriptionLine(line);
}

// The string-list lookup: the first entry equal to `name` ignoring case, or -1.
int FindInList(const QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i) {
    if (QString::compare(list->item(i)->text(), name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

int FindInHistory(const QComboBox* combo, const QString& name) {
  for (int i = 0; i < combo->count(); ++i) {
    if (QString::compare(combo->itemText(i), name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace

std::string LinesText(const QStringList& lines) {
  // Every line came from 8-bit text, so each character converts to one byte.
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  for (const QString& line : lines) {
    for (const QChar c : line) text += static_cast<char>(c.unicode());
    text += "\r\n";
  }
  return text;
}

std::string MemoText() {
  // The memo holds one paragraph per line; its text has CR LF between them.
  std::string text = Form1->Memo1->toPlainText().toLatin1().toStdString();
  std::string withLineEnds;
  withLineEnds.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') withLineEnds += '\r';
    withLineEnds += c;
  }
  return withLineEnds;
}

int TForm1::SelectedTypeIndex() const {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TForm1::SelectTypeIndex(int index) {
  const QSignalBlocker blocker(ListBox1);
  if (index < 0 || index >= ListBox1->count()) {
    ListBox1->clearSelection();
    return;
  }
  ListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  ListBox1->scrollToItem(ListBox1->item(index));
}

void TForm1::AddDescriptionLine(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  // One allocation per line: the blank in front, then the 8-bit characters widened in place.
  QString text(static_cast<qsizetype>(end) + 1, Qt::Uninitialized);
  QChar* out = text.data();
  *out++ = u' ';
  for (std::size_t i = 0; i < end; ++i) *out++ = QLatin1Char(line[i]);
  LineBuffer->append(std::move(text));
  if (DescriptionLineObserver) DescriptionLineObserver(line);
}

void TForm1::DescribeListItem(int index) {
  const QListWidgetItem* item = ListBox1->item(index);
  const QByteArray name = item->text().toLatin1();
  const auto* record = static_cast<const TypeInfoRecord*>(item->data(Qt::UserRole).value<const void*>());
  DescribeType(0, std::string_view(name.constData(), static_cast<std::size_t>(name.size())), record,
               DescriptionSink, Form1);
}

void TForm1::ShowSelectedType() {
  QString name;
  // Whatever happens while describing, the memo gets what was produced and the caption the
  // name; a failure is reported after that.
  auto updateMemoAndCaption = [this, &name] {
    // Clearing and filling the memo is one replacement of its text.
    // The buffer's lines each ended by CR LF, and one more line end.
    QString text = LineBuffer->join("\r\n");
    if (!LineBuffer->isEmpty()) text += "\r\n";
    text += "\r\n";
    Memo1->setPlainText(text);
    QTextCursor cursor = Memo1->textCursor();
    cursor.setPosition(0);
    Memo1->setTextCursor(cursor);
    Memo1->ensureCursorVisible();
    Memo1->horizontalScrollBar()->setValue(0);
    LineBuffer->clear();
    if (InfoBox->title() != name) InfoBox->setTitle(name);
  };
  try {
    QListWidgetItem* item = ListBox1->item(SelectedTypeIndex());
    if (item == nullptr) return;  // nothing selected: nothing to show
    name = item->text();
    IncludeAncestors = ShowAncestors->isChecked();
    DescribeListItem(SelectedTypeIndex());

    const int entry = FindInHistory(ComboBox1, name);
    if (entry >= 0) {
      ComboBox1->setCurrentIndex(entry);
    } else {
      ComboBox1->insertItem(0, name);
      ComboBox1->setCurrentIndex(0);
      if (ComboBox1->count() > kHistoryLength) ComboBox1->removeItem(ComboBox1->count() - 1);
    }
  } catch (...) {
    updateMemoAndCaption();
    throw;
  }
  updateMemoAndCaption();
}

void TForm1::SelectTypeByName(const QString& name) {
  const int index = FindInList(ListBox1, name);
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
