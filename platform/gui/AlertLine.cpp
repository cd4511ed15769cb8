// SPDX-License-Identifier: MIT
#include "AlertLine.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt offers objects of other classes too; null leaves those to the other factories.
QAccessibleInterface* AlertAccessible(const QString&, QObject* object) {
  auto* line = qobject_cast<TAlertLine*>(object);
  return line != nullptr ? new QAccessibleWidget(line, QAccessible::AlertMessage) : nullptr;
}

}  // namespace

TAlertLine::TAlertLine(QWidget* parent) : QLabel(parent) {
  // The static's initialiser runs once, so the factory is installed with the first line and not
  // again for later ones.
  static const bool installed = [] {
    QAccessible::installFactory(AlertAccessible);
    return true;
  }();
  (void)installed;
  hide();
}

void TAlertLine::Announce(const QString& message) {
  // Screen readers speak an alert when it appears; a repeated message appears again.
  hide();
  setText(message);
  setAccessibleName(message);
  show();
  // Sent last, so that a screen reader reacting to it finds the line visible and its name already
  // set.
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void TAlertLine::Clear() {
  hide();
  clear();
  setAccessibleName(QString());
}
