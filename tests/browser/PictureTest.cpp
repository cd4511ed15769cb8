// SPDX-License-Identifier: MIT
// The tool strip's pictures follow the desktop: clear on a dark palette as on a light one, drawn
// sharp at scale 2 rather than enlarged, and kept clear of their buttons' edges.
#include "BrowserFixture.h"

#include <QImage>
#include <QPalette>

#include <cmath>

namespace {

// The relative luminance of a colour, as contrast ratios use it.
double Luminance(QColor color) {
  auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour of a picture laid over the button's face.
QColor Over(QColor ink, QColor face) {
  const double a = ink.alphaF();
  return QColor::fromRgbF(static_cast<float>(ink.redF() * a + face.redF() * (1 - a)),
                          static_cast<float>(ink.greenF() * a + face.greenF() * (1 - a)),
                          static_cast<float>(ink.blueF() * a + face.blueF() * (1 - a)));
}

// A dark desktop's palette: light text on dark grey.
QPalette DarkPalette() {
  QPalette palette(QColor(53, 53, 53));
  palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
  return palette;
}

class PictureTest : public BrowserTest {
 protected:
  void TearDown() override {
    QApplication::setPalette(saved_);
    BrowserTest::TearDown();
  }

  std::vector<QToolButton*> Buttons() const {
    std::vector<QToolButton*> buttons;
    for (const char* name : {"ShowAncestors", "FindType", "FindDescription"})
      buttons.push_back(form->findChild<QToolButton*>(name));
    return buttons;
  }

  static QImage PictureOf(const QToolButton* button, qreal scale) {
    return button->icon().pixmap(button->iconSize(), scale).toImage().convertToFormat(QImage::Format_ARGB32);
  }

  QPalette saved_ = QApplication::palette();
};

// Of the picture's solid pixels (at least half covered), the share that stands out against the
// button's face by a contrast of 3:1, the least for a picture that must be made out.
double ClearShare(const QImage& picture, QColor face) {
  int solid = 0;
  int clear = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor ink = picture.pixelColor(x, y);
      if (ink.alphaF() < 0.5) continue;
      ++solid;
      clear += Contrast(Over(ink, face), face) >= 3.0;
    }
  return solid == 0 ? 0.0 : static_cast<double>(clear) / solid;
}

TEST_F(PictureTest, PicturesStandOutOnALightAndADarkPalette) {
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? DarkPalette() : saved_);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QToolButton* button : Buttons()) {
      ASSERT_NE(button, nullptr);
      EXPECT_GE(ClearShare(PictureOf(button, 1.0), face), 0.9)
          << button->objectName().toStdString() << (dark ? " on the dark palette" : " on the light palette");
    }
  }
}

// Of a picture's drawn pixels, the share on an edge (partly covered). A picture drawn for scale 2
// has edges as thin as at scale 1 around shapes twice as large; one enlarged from scale 1 has
// them twice as wide, or none at all when it was drawn without any.
double EdgeShare(const QImage& picture) {
  int drawn = 0;
  int edge = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int alpha = picture.pixelColor(x, y).alpha();
      drawn += alpha > 0;
      edge += alpha > 0 && alpha < 255;
    }
  return drawn == 0 ? 1.0 : static_cast<double>(edge) / drawn;
}

TEST_F(PictureTest, PicturesAreDrawnSharpAtScaleTwo) {
  for (QToolButton* button : Buttons()) {
    ASSERT_NE(button, nullptr);
    const QImage single = PictureOf(button, 1.0);
    const QImage twice = PictureOf(button, 2.0);
    const std::string name = button->objectName().toStdString();
    EXPECT_EQ(twice.size(), 2 * button->iconSize()) << name;
    EXPECT_GT(EdgeShare(single), 0.0) << name;
    EXPECT_LT(EdgeShare(twice), 0.75 * EdgeShare(single)) << name;
  }
}

// Each picture's lines keep four pixels from its button's left and right edges, where the
// button places the picture (in its middle).
TEST_F(PictureTest, PicturesStayClearOfTheirButtonsEdges) {
  for (QToolButton* button : Buttons()) {
    ASSERT_NE(button, nullptr);
    const QImage picture = PictureOf(button, 1.0);
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixelColor(x, y).alphaF() >= 0.25) left = std::min(left, x), right = std::max(right, x);
    const int offset = (button->width() - picture.width()) / 2;
    const std::string name = button->objectName().toStdString();
    EXPECT_GE(offset + left, 4) << name;
    EXPECT_LE(offset + right, button->width() - 1 - 4) << name;
  }
}

}  // namespace
