// SPDX-License-Identifier: MIT
#include "HistoryBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace {
// The style draws the label one pixel in from each side of the text field.
constexpr int kLabelMargin = 2;

// What assistive technology reads of the history: Qt's own combo box reads its current entry as
// its name on this platform, so the box would be spoken as a type; here the name stays the
// box's own and the shown type is its value. The drop-down list is its one child, as in Qt's.
class THistoryBoxAccessible : public QAccessibleWidget {
 public:
  explicit THistoryBoxAccessible(THistoryBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return box()->currentText();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return box()->view() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && box()->view() != nullptr ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && box()->view() != nullptr && child->object() == box()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() != nullptr && box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (box()->view()->isVisible()) {
      box()->hidePopup();
    } else {
      box()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != showMenuAction()) return {};
    return {QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText)};
  }

 private:
  THistoryBox* box() const { return static_cast<THistoryBox*>(widget()); }
};

QAccessibleInterface* HistoryBoxAccessible(const QString&, QObject* object) {
  auto* box = qobject_cast<THistoryBox*>(object);
  return box != nullptr ? new THistoryBoxAccessible(box) : nullptr;
}
}  // namespace

THistoryBox::THistoryBox(QWidget* parent) : QComboBox(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(HistoryBoxAccessible);
    return true;
  }();
  (void)installed;
}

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
