// SPDX-License-Identifier: MIT
#include "HistoryBox.h"

#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace {
// The style draws the label one pixel in from each side of the text field.
constexpr int kLabelMargin = 2;
}  // namespace

THistoryBox::THistoryBox(QWidget* parent) : QComboBox(parent) {}

QString THistoryBox::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width() - kLabelMargin);
}

void THistoryBox::paintEvent(QPaintEvent*) {
  // As the combo box paints itself, with the shortened text; the style would only clip it.
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ShownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool THistoryBox::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && ShownText() != currentText()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this);
    return true;
  }
  return QComboBox::event(event);
}
