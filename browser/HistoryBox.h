// SPDX-License-Identifier: MIT
// The history combo: a name too long for the closed box is shortened visibly with "…", and the
// whole name is then the box's tooltip. Assistive technology reads the box by its own name,
// with the shown entry as its value.
#pragma once

#include <QComboBox>
#include <QString>

class THistoryBox : public QComboBox {
  Q_OBJECT

 public:
  explicit THistoryBox(QWidget* parent = nullptr);

  // What the closed box shows: the current entry, shortened at its end with "…" when it does
  // not fit the box's text field.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};
