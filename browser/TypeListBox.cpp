// SPDX-License-Identifier: MIT
#include "TypeListBox.h"

TTypeListBox::TTypeListBox(QWidget* parent) : QListView(parent) {}

int TTypeListBox::count() const { return model() != nullptr ? model()->rowCount() : 0; }

void TTypeListBox::focusInEvent(QFocusEvent* event) {
  // Qt makes the first item current when the list takes the focus with none; assistive
  // technology would then report that item as focused although nothing is chosen. Before the
  // first selection the list itself has the focus.
  if (!currentIndex().isValid() && !selectionModel()->hasSelection()) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    return;
  }
  QListView::focusInEvent(event);
}

void TTypeListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  emit itemSelectionChanged();
}

QItemSelectionModel::SelectionFlags TTypeListBox::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  // Qt's single selection lets Ctrl+Space and Ctrl+click deselect the item, and a click below
  // the last item clear the selection; here only a choice of another item changes it.
  const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect) ||
      command.testFlag(QItemSelectionModel::Toggle))
    return QItemSelectionModel::NoUpdate;
  return command;
}
