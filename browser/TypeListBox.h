// SPDX-License-Identifier: MIT
// The type list: a single-selection list that the user cannot empty. Once a type is shown, one
// item stays selected whatever the user clicks or presses; before that no item is current.
#pragma once

#include <QListWidget>

class TTypeListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TTypeListBox(QWidget* parent = nullptr);

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void focusInEvent(QFocusEvent* event) override;
};
