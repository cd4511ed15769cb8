// SPDX-License-Identifier: MIT
#include "TypeListModel.h"

#include <algorithm>

// Presents a sorted list of types to the views and narrows it through a proxy. A row of the source
// model is a position in types_, and the proxy puts its filter into that same list, then asks it
// row by row what to show. A bulk load runs BeginFill, Add for the entries, then EndFill; marks
// are set after BeginFill, which clears them.
TTypeListModel::TTypeListModel(QObject* parent) : QAbstractListModel(parent) {}

void TTypeListModel::Add(CatalogEntry entry) {
  if (filling_) {
    types_.Add(entry);
    return;
  }
  // The place is found before the insertion, because views must be told of the new row before the
  // list changes.
  const int place = static_cast<int>(types_.PlaceOf(entry.Name));
  beginInsertRows(QModelIndex(), place, place);
  types_.Add(entry);
  endInsertRows();
}

void TTypeListModel::BeginFill() {
  // The reset stays open until EndFill, so the two calls must be paired.
  beginResetModel();
  types_.Clear();
  marks_.clear();
  filling_ = true;
}

void TTypeListModel::EndFill() {
  filling_ = false;
  endResetModel();
}

void TTypeListModel::SetMark(std::string_view name, const QString& word, const QIcon& picture) {
  // The key is a copy of the name's bytes, so the mark does not depend on the caller's text.
  marks_.insert(QByteArray(name.data(), static_cast<qsizetype>(name.size())), {word, picture});
}

int TTypeListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: items have no children.
  return parent.isValid() ? 0 : static_cast<int>(types_.Count());
}

QVariant TTypeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CatalogEntry& entry = types_.At(static_cast<std::size_t>(index.row()));
  const QByteArray name(entry.Name.data(), static_cast<qsizetype>(entry.Name.size()));
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return QString::fromLatin1(name);
    case TypeRecordRole: return QVariant::fromValue(entry.Record);
    case TypeNameRole: return name;
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      const auto mark = marks_.constFind(name);
      // An unmarked type has no picture, tool tip or description.
      if (mark == marks_.cend()) return {};
      return role == Qt::DecorationRole ? QVariant(mark->second) : QVariant(mark->first);
    }
    default: return {};
  }
}

TTypeFilterModel::TTypeFilterModel(TTypeListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
  setSourceModel(source);
}

void TTypeFilterModel::SetFilterText(const QString& text) {
  // A character beyond 8 bits is in no name: such a text shows nothing.
  const bool eightBit = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
  const QByteArray filter = eightBit ? text.toLatin1() : QByteArray(1, '\0');
  source_->Types().SetFilter(std::string_view(filter.constData(), static_cast<std::size_t>(filter.size())));
  // Comes after SetFilter, since it makes the proxy call filterAcceptsRow again, which reads the
  // new filter.
  invalidateRowsFilter();
}

bool TTypeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return source_->Types().Shows(static_cast<std::size_t>(sourceRow));
}
