// SPDX-License-Identifier: MIT
// The filter over the type list: what it shows, the selection it keeps, and how a jump to a
// hidden type brings the whole list back.
#include "Unit1.h"

#include "AlertLine.h"
#include "TypeListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QModelIndex TForm1::TypeItem(int index) const { return ListBox1->model()->index(index, 0); }

std::size_t TForm1::TypeEntry(int index) const {
  return static_cast<std::size_t>(shownTypes_->mapToSource(TypeItem(index)).row());
}

QString TForm1::TypeItemText(int index) const { return TypeItem(index).data().toString(); }

namespace {

// The entry of `types` named `name` ignoring case; TypeList::kNone for none.
std::size_t EntryNamed(const TypeList& types, const QString& name) {
  const QByteArray name8 = name.toLatin1();
  return types.Find(std::string_view(name8.constData(), static_cast<std::size_t>(name8.size())));
}

}  // namespace

bool TForm1::ListsType(const QString& name) const { return EntryNamed(typeModel_->Types(), name) != TypeList::kNone; }

int TForm1::ListedTypeIndex(const QString& name) const {
  const std::size_t entry = EntryNamed(typeModel_->Types(), name);
  if (entry == TypeList::kNone) return -1;
  return shownTypes_->mapFromSource(typeModel_->index(static_cast<int>(entry), 0)).row();
}

void TForm1::FocusTypeFilter() {
  ShowTypeFilter(true);
  TypeFilter->setFocus(Qt::ShortcutFocusReason);
  TypeFilter->selectAll();
}

void TForm1::ShowTypeFilter(bool shown) {
  if (TypeFilter->isVisibleTo(this) == shown) return;
  TypeFilterLabel->setVisible(shown);
  TypeFilter->setVisible(shown);
  LayOutTypes();
}

void TForm1::ClearTypeFilter() {
  TypeFilter->clear();
  if (!TypeFilter->hasFocus()) ShowTypeFilter(false);
}

void TForm1::TypeFilterChanged(const QString& text) {
  // The entry selected, in the whole list; while the list is empty, the one selected before.
  const int selected = SelectedTypeIndex();
  const QModelIndex entry = selected >= 0 ? shownTypes_->mapToSource(TypeItem(selected)) : selectedBeforeEmpty_;
  {
    // The view moves a hidden item's selection to its neighbour; the selection is set below.
    const QSignalBlocker blocker(ListBox1);
    shownTypes_->SetFilterText(text);
  }
  if (!text.isEmpty()) ShowTypeFilter(true);
  selectedBeforeEmpty_ = ListBox1->count() == 0 ? entry : QModelIndex();
  if (ListBox1->count() == 0) {
    filterAlert_->Announce("No type name contains \"" + text + "\"");
    filterAlert_->raise();
    return;
  }
  filterAlert_->Clear();
  const int kept = entry.isValid() ? shownTypes_->mapFromSource(entry).row() : -1;
  SelectTypeIndex(kept >= 0 ? kept : 0);
  if (kept < 0) ShowSelectedType();
}
