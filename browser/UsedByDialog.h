// SPDX-License-Identifier: MIT
// The types that use the shown type, one line per use; a double-click or Enter on a line asks
// for its type to be shown.
#pragma once

#include "TypeUsers.h"

#include <QDialog>

class QLabel;
class QListWidget;

class TUsedByDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TUsedByDialog(QWidget* parent);

  // Lists the uses of the type `name`, and shows the dialog.
  void ShowUses(const QString& name, const std::vector<TypeUse>& uses);

 signals:
  // The user chose the type of a line.
  void TypeChosen(const QString& name);

 private:
  QLabel* title_;
  QListWidget* uses_;
};

// A use as its line reads: the user, then how it uses the type ("TButton: property Font").
QString UseLine(const TypeUse& use);
