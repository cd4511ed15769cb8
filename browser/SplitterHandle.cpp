// SPDX-License-Identifier: MIT
#include "SplitterHandle.h"

#include <QMouseEvent>

// Turns left-button drags on a narrow strip into seam positions in the parent's coordinates. A
// press records where the grip was held; moves and the release then report the seam through
// Dragged. The strip itself moves only when PlaceAt is called.
TSplitterHandle::TSplitterHandle(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  setAccessibleName("Type list width");
  setToolTip("Drag to widen the type list; double-click to fit its longest name");
}

void TSplitterHandle::PlaceAt(int seam, int top, int bottom) {
  setGeometry(seam - kLeftOfSeam, top, kWidth, qMax(0, bottom - top));
  raise();
}

int TSplitterHandle::SeamUnder(const QMouseEvent* event) const {
  // Taking off the hold point keeps the seam from jumping: held at 3 with the pointer at parent x
  // 103, the seam is 102.
  return mapToParent(event->position().toPoint()).x() - grip_ + kLeftOfSeam;
}

void TSplitterHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  grip_ = event->position().toPoint().x();
  event->accept();
}

void TSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
  if (grip_ < 0) return;
  emit Dragged(SeamUnder(event));
  event->accept();
}

void TSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (grip_ < 0 || event->button() != Qt::LeftButton) return;
  emit Dragged(SeamUnder(event));
  grip_ = -1;
  event->accept();
}

void TSplitterHandle::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Ends the hold, so the release that follows the double-click reports no drag.
  grip_ = -1;
  event->accept();
  emit DoubleClicked();
}
