// SPDX-License-Identifier: MIT
#include "ComparisonChoice.h"

#include <QFileDialog>
#include <QInputDialog>

#include <utility>

std::optional<QString> ComparisonChoice::Ask(QWidget* parent, const QStringList& titles) {
  if (std::exchange(answered_, false)) return std::exchange(next_, std::nullopt);
  const QString aFile = QStringLiteral("A Library File…");
  bool ok = false;
  const QString picked = QInputDialog::getItem(parent, QStringLiteral("Compare With"),
                                               QStringLiteral("Compare the shown library with:"),
                                               QStringList(titles) << aFile, 0, false, &ok);
  if (!ok) return std::nullopt;
  if (picked != aFile) return picked;
  const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Compare With"), QString(),
                                                    QStringLiteral("Qt libraries and plugins (*.so *.so.*);;All files (*)"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void ComparisonChoice::SetNextAnswer(std::optional<QString> answer) {
  answered_ = true;
  next_ = std::move(answer);
}
