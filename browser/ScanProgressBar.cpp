// SPDX-License-Identifier: MIT
#include "ScanProgressBar.h"

#include <QStyleOptionProgressBar>

QString TScanProgressBar::text() const {
  if (stepping_ && !isTextVisible()) return {};
  return QProgressBar::text();
}

void TScanProgressBar::initStyleOption(QStyleOptionProgressBar* option) const {
  if (!stepping_ || updatesEnabled()) {
    QProgressBar::initStyleOption(option);
    return;
  }
  // A step with updates off paints nothing: the option decides on a repaint that cannot
  // happen, and needs the geometry and the values alone.
  option->rect = rect();
  option->direction = layoutDirection();
  option->state = orientation() == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None;
  option->minimum = minimum();
  option->maximum = maximum();
  option->progress = value();
  option->textAlignment = alignment();
  option->textVisible = isTextVisible();
  option->invertedAppearance = invertedAppearance();
  option->bottomToTop = textDirection() == QProgressBar::BottomToTop;
}
