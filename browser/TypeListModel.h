// SPDX-License-Identifier: MIT
// The type list as the window's list view shows it: the library's entries as items of a model,
// and over them the filter that leaves the names containing the filter text.
#pragma once

#include "TypeList.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QMetaType>
#include <QSortFilterProxyModel>

struct TypeInfoRecord;

Q_DECLARE_OPAQUE_POINTER(const TypeInfoRecord*)
Q_DECLARE_METATYPE(const TypeInfoRecord*)

// What an item of the type list holds besides its text.
enum TTypeListRole : int {
  TypeRecordRole = Qt::UserRole,  // const TypeInfoRecord*: the record the item describes
  TypeNameRole,                   // QByteArray: the 8-bit name the item is described under
};

// Every entry of the library, in the type-list order.
class TTypeListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TTypeListModel(QObject* parent = nullptr);

  const TypeList& Types() const { return types_; }
  TypeList& Types() { return types_; }

  // Adds an entry at its place. BeginFill empties the list; until EndFill the entries change
  // unseen, and the views learn of all of them at once.
  void Add(CatalogEntry entry);
  void BeginFill();
  void EndFill();
  // A changed type's mark in a comparison: its picture, and its word as tool tip and for
  // screen readers. BeginFill takes every mark away.
  void SetMark(std::string_view name, const QString& word, const QIcon& picture);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  TypeList types_;
  bool filling_ = false;
  QHash<QByteArray, std::pair<QString, QIcon>> marks_;
};

// The entries whose names contain the filter text, by the A-to-Z case rule.
class TTypeFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit TTypeFilterModel(TTypeListModel* source, QObject* parent = nullptr);

  // The filter line's text changed: the rows shown are found anew.
  void SetFilterText(const QString& text);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  TTypeListModel* source_;
};
