// SPDX-License-Identifier: MIT
#include "ToolPictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// Each picture is drawn on a 20-unit square; FindType's 22-pixel square scales it.
constexpr qreal kUnits = 20.0;

// The order of brush changes matters: the top box is drawn filled, then the brush is cleared so
// that the two lower boxes stay outlines.
void DrawAncestors(QPainter& painter, const QColor& ink) {
  painter.setBrush(ink);
  painter.drawRect(QRectF(7, 2, 6, 4));  // the ancestor, filled
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(10, 6), QPointF(10, 9.5));
  // The bar ends over the middles of the lower boxes: 3 + 4.5 / 2 = 5.25 and 12.5 + 4.5 / 2 =
  // 14.75.
  painter.drawLine(QPointF(5.25, 9.5), QPointF(14.75, 9.5));
  painter.drawLine(QPointF(5.25, 9.5), QPointF(5.25, 13));
  painter.drawLine(QPointF(14.75, 9.5), QPointF(14.75, 13));
  painter.drawRect(QRectF(3, 13, 4.5, 4));
  painter.drawRect(QRectF(12.5, 13, 4.5, 4));
}

void DrawFindType(QPainter& painter, const QColor& ink) {
  // The letter T stands clear of the button's left edge.
  painter.drawLine(QPointF(4.5, 4), QPointF(10.5, 4));
  painter.drawLine(QPointF(7.5, 4), QPointF(7.5, 15));
  painter.drawEllipse(QPointF(12.5, 9.5), 3.5, 3.5);
  QPen handle = painter.pen();
  // Thickens the current pen in proportion: 1.5 units become 2.4. The pen stays changed on return,
  // and paint() restores it.
  handle.setWidthF(handle.widthF() * 1.6);
  handle.setCapStyle(Qt::RoundCap);
  handle.setColor(ink);
  painter.setPen(handle);
  // Starts on the lens's rim: at 45 degrees a radius of 3.5 reaches about 2.5 right and down of
  // the centre (12.5, 9.5).
  painter.drawLine(QPointF(15, 12), QPointF(16.25, 13.25));
}

void DrawBinoculars(QPainter& painter, const QColor& ink) {
  painter.drawEllipse(QPointF(6, 12.5), 3, 3);
  painter.drawEllipse(QPointF(14, 12.5), 3, 3);
  // Set after the two circles, so that they stay open rings while the barrels and the bridge are
  // filled.
  painter.setBrush(ink);
  painter.drawRect(QRectF(4, 4.5, 4, 4.5));
  painter.drawRect(QRectF(12, 4.5, 4, 4.5));
  painter.drawRect(QRectF(8, 7, 4, 3));  // the bridge
}

class TToolPictureEngine : public QIconEngine {
 public:
  TToolPictureEngine(TToolPicture picture, int designSize) : picture_(picture), designSize_(designSize) {}

  QIconEngine* clone() const override { return new TToolPictureEngine(picture_, designSize_); }
  QString key() const override { return QStringLiteral("TToolPictureEngine"); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(designSize_, designSize_)}; }
  // Grants whatever size is asked for, since the drawing scales; availableSizes() still names the
  // design size alone.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // Read from the palette at each paint, so the engine holds no colour that could go stale.
    // Modes other than Disabled share the active colour.
    const QColor ink = QGuiApplication::palette().color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
    // The picture stays square and centred: a 30 by 20 rectangle gives a side of 20 and a left
    // offset of 5.
    const qreal side = qMin(rect.width(), rect.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    // Must follow the translation, whose offsets are in the target's pixels. From here on lengths
    // are in units, pen widths included: at a side of 22 the 1.5 pen is 1.65 pixels wide.
    painter->scale(side / kUnits, side / kUnits);
    painter->setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    switch (picture_) {
      case TToolPicture::Ancestors: DrawAncestors(*painter, ink); break;
      case TToolPicture::FindType: DrawFindType(*painter, ink); break;
      case TToolPicture::Binoculars: DrawBinoculars(*painter, ink); break;
    }
    painter->restore();
  }

  // Drawn afresh at the size asked for, which is in device pixels on a scaled screen.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap picture(size);
    // A new pixmap's contents are undefined, and the drawing leaves most of the square untouched.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return picture;
  }

 private:
  TToolPicture picture_;
  int designSize_;
};

}  // namespace

QIcon ToolPictureIcon(TToolPicture picture, int designSize) {
  // The icon takes ownership of the engine.
  return QIcon(new TToolPictureEngine(picture, designSize));
}
