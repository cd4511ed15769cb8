// SPDX-License-Identifier: MIT
#include "FocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

// Lies over the whole control, above its other children, and lets the mouse through.
class FocusMarkOverlay : public QWidget {
 public:
  FocusMarkOverlay(QWidget* control, int inset) : QWidget(control), control_(control), inset_(inset) {
    setObjectName("FocusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    // The control may have the focus already, and then no FocusIn would come to show the mark.
    Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_) {
      switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        // A child added later is stacked above the overlay, so Follow raises the overlay again.
        case QEvent::ChildAdded:
          Follow();
          break;
        default:
          break;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    // A one-pixel pen draws one pixel more than the rectangle's width and height, hence the extra
    // -1: with inset 2, a control 100 pixels wide gives width 95, drawn over columns 2 to 97.
    painter.drawRect(rect().adjusted(inset_, inset_, -inset_ - 1, -inset_ - 1));
  }

 private:
  void Follow() {
    setGeometry(control_->rect());
    setVisible(control_->hasFocus());
    raise();
  }

  QWidget* control_;
  int inset_;
};

}  // namespace

// The control owns the overlay as its child and deletes it.
void ShowFocusMark(QWidget* control, int inset) { new FocusMarkOverlay(control, inset); }
