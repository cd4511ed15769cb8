// SPDX-License-Identifier: MIT
#include "DescriptionMemo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {
bool IsWordCharacter(QChar c) { return c.unicode() > 32; }
}  // namespace

TDescriptionMemo::TDescriptionMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // Nobody can undo in a read-only memo; a history would only keep every text it showed.
  setUndoRedoEnabled(false);
}

QMenu* TDescriptionMemo::ContextMenu() {
  if (menu_ == nullptr) createContextMenu();
  return menu_;
}

void TDescriptionMemo::createContextMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName("DescriptionMenu");
  copy_ = menu_->addAction("&Copy", this, &QPlainTextEdit::copy);
  copy_->setObjectName("CopySelection");
  // Shown in the menu; the memo itself answers Ctrl+C.
  copy_->setShortcut(QKeySequence::Copy);
  copy_->setShortcutContext(Qt::WidgetShortcut);
  menu_->addAction("Select &All", this, &QPlainTextEdit::selectAll)->setObjectName("SelectAll");
  menu_->addSeparator();
  copyDescription_ = menu_->addAction("Copy &Description", this, &TDescriptionMemo::CopyDescription);
  copyDescription_->setObjectName("CopyDescription");
}

void TDescriptionMemo::CopyDescription() { QGuiApplication::clipboard()->setText(toPlainText()); }

void TDescriptionMemo::contextMenuEvent(QContextMenuEvent* event) {
  ContextMenu();
  copy_->setEnabled(textCursor().hasSelection());
  copyDescription_->setEnabled(!document()->isEmpty());
  menu_->popup(event->globalPos());
  event->accept();
}

void TDescriptionMemo::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 opens the context menu at the caret, as the Menu key does.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    const QPoint caret = cursorRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, caret, viewport()->mapToGlobal(caret));
    contextMenuEvent(&menuEvent);
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TDescriptionMemo::ShowText(const QString& text) {
  // Setting the text empties the document first, so that the layout, the scroll ranges and the
  // frame around them pass through an empty memo before the new text: harmless only when the
  // memo is empty already.
  if (document()->isEmpty()) {
    setPlainText(text);
    return;
  }
  moveCursor(QTextCursor::Start);
  // The new text goes in behind the old, then the old goes out in front of it, in one edit: the
  // caret stays at the top throughout. Pushed behind an insertion, it would have to be taken
  // back through every line, each laid out on the way.
  const int oldLength = document()->characterCount() - 1;
  QTextCursor edit(document());
  edit.beginEditBlock();
  edit.movePosition(QTextCursor::End);
  edit.insertText(text);
  edit.setPosition(0);
  edit.setPosition(oldLength, QTextCursor::KeepAnchor);
  edit.removeSelectedText();
  edit.endEditBlock();
}

void TDescriptionMemo::SelectWordAt(int position) {
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid()) return;
  const QString text = block.text();
  int offset = position - block.position();
  // The pointer may stand just behind the word's last character.
  if (offset >= text.size() || (!IsWordCharacter(text[offset]) && offset > 0 && IsWordCharacter(text[offset - 1]))) {
    offset = offset > 0 ? offset - 1 : offset;
  }
  int start = offset;
  int end = offset;
  if (offset < text.size()) {
    const bool word = IsWordCharacter(text[offset]);
    while (start > 0 && IsWordCharacter(text[start - 1]) == word) --start;
    while (end < text.size() && IsWordCharacter(text[end]) == word) ++end;
  }
  QTextCursor cursor(document());
  cursor.setPosition(block.position() + start);
  cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void TDescriptionMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    return;
  }
  SelectWordAt(cursorForPosition(event->position().toPoint()).position());
  event->accept();
  emit DoubleClicked();
}
