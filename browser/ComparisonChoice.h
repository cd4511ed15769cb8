// SPDX-License-Identifier: MIT
// Asks which library to compare the shown one with: one of the menu's, or a file picked in the
// platform's file dialog. Tests tell it their next answer, so that no dialog opens.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

class ComparisonChoice {
 public:
  // The title of one of `titles`, or a file's path; nothing when the user cancels.
  static std::optional<QString> Ask(QWidget* parent, const QStringList& titles);
  // The answer of the next Ask, given without a dialog (nullopt: a cancel).
  static void SetNextAnswer(std::optional<QString> answer);

 private:
  static inline bool answered_ = false;
  static inline std::optional<QString> next_;
};
