// SPDX-License-Identifier: MIT
// The About box: the version in the caption and a short note, closed with OK.
#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QTextEdit;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  QTextEdit* Memo1;
  QPushButton* Button1;
};

// The About text, one entry per line.
extern const std::array<const char*, 11> AboutText;
