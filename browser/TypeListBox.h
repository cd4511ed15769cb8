// SPDX-License-Identifier: MIT
// The type list: a single-selection list that the user cannot empty. Once a type is shown, one
// item stays selected whatever the user clicks or presses; before that no item is current.
#pragma once

#include <QListView>

class TTypeListBox : public QListView {
  Q_OBJECT

 public:
  explicit TTypeListBox(QWidget* parent = nullptr);

  // The items shown.
  int count() const;

 signals:
  // The selection changed; code that selects blocks the list's signals.
  void itemSelectionChanged();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void focusInEvent(QFocusEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};
