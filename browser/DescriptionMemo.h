// SPDX-License-Identifier: MIT
// The description memo: a read-only plain-text view whose double-click selects the word under
// the pointer as the platform's edit control does (a word is a run of characters above code
// 32, punctuation included) and then reports the double-click. Its context menu opens by the
// mouse, the Menu key and Shift+F10, and offers Copy, Select All and Copy Description (the
// whole text); Ctrl+A is the window's About, so Select All has no shortcut.
#pragma once

#include <QPlainTextEdit>

class QAction;
class QMenu;

class TDescriptionMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TDescriptionMemo(QWidget* parent = nullptr);

  // Selects the word at text position `position`, or the blanks there.
  void SelectWordAt(int position);
  // Replaces the whole text in one edit of the document, which leaves the caret at the top with
  // nothing selected: the memo is laid out and painted once, and its scroll bars change only
  // where the new text's extent differs from the old.
  void ShowText(const QString& text);
  // Puts the whole description on the clipboard.
  void CopyDescription();
  // The context menu, made when it is first wanted (start-up makes no menu it may never show).
  QMenu* ContextMenu();

 signals:
  // After the word under the pointer has been selected.
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createContextMenu();

  QMenu* menu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* copyDescription_ = nullptr;
};
