// SPDX-License-Identifier: MIT
// The seam between the type list and the description: the user drags it or moves it with the
// View menu's keys, a double-click on it or Fit List to Names fits the list to the longest name,
// and the window keeps the list's width as it grows.
#include "BrowserFixture.h"

#include <QGroupBox>

namespace {

class LayoutTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    splitter = form->findChild<QWidget*>("ListSplitter");
    types = form->findChild<QGroupBox*>("Types");
    ASSERT_TRUE(splitter && types);
  }

  // Takes hold of the grip and drags it `by` pixels to the right. The pointer's way is fixed
  // in the window; each event is given in the grip's place of the moment.
  void DragSeam(int by) {
    QWidget* client = form->centralWidget();
    const QPoint start = splitter->mapTo(client, QPoint(splitter->width() / 2, splitter->height() / 2));
    auto at = [&](int dx) { return splitter->mapFrom(client, start + QPoint(dx, 0)); };
    QTest::mousePress(splitter, Qt::LeftButton, {}, at(0));
    QTest::mouseMove(splitter, at(by / 2));
    QTest::mouseMove(splitter, at(by));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, at(by));
  }

  // The names of the list that are shortened, each found by its tooltip as the user finds it.
  std::vector<std::string> ShortenedNames() {
    std::vector<std::string> shortened;
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      list->scrollToItem(item);
      if (!TooltipAt(list, list->visualItemRect(item).center()).isEmpty()) shortened.push_back(item->text().toStdString());
    }
    return shortened;
  }

  // The list and the description stand side by side at `seam`, each filling its group.
  void ExpectSeamAt(int seam) {
    const int width = form->centralWidget()->width();
    const int height = form->centralWidget()->height() - 30;
    EXPECT_EQ(types->geometry(), QRect(0, 30, seam, height));
    EXPECT_EQ(infoBox->geometry(), QRect(seam, 30, width - seam, height));
    EXPECT_EQ(list->geometry(), QRect(2, 18, seam - 4, height - 20));
    EXPECT_EQ(memo->geometry(), QRect(2, 18, width - seam - 4, height - 20));
    // The grip lies on the seam, over neither the list nor the memo.
    const QRect grip = splitter->geometry();
    EXPECT_TRUE(grip.left() < seam && grip.right() >= seam) << grip.left() << ".." << grip.right();
    EXPECT_FALSE(grip.intersects(QRect(list->mapTo(form->centralWidget(), QPoint()), list->size())));
    EXPECT_FALSE(grip.intersects(QRect(memo->mapTo(form->centralWidget(), QPoint()), memo->size())));
  }

  QWidget* splitter = nullptr;
  QGroupBox* types = nullptr;
};

// A drag moves the seam as far as the list and the description keep their least widths.
TEST_F(LayoutTest, DraggingTheSeamMovesItWithinTheLeastWidths) {
  struct Case {
    int by;
    int seam;
  };
  const Case cases[] = {{100, 273}, {-50, 123}, {1000, 622 - 120}, {-1000, 64}, {0, 173}};
  ExpectSeamAt(173);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    form->SetTypesWidth(173);
    DragSeam(c.by);
    ExpectSeamAt(c.seam);
  }
  EXPECT_TRUE(errors.empty());
}

// The list keeps the width the user gave it while the window grows; a window too small for it
// narrows it for as long as it is small. The window does not shrink below a usable size.
TEST_F(LayoutTest, TheListKeepsItsWidthAsTheWindowChanges) {
  DragSeam(100);
  ExpectSeamAt(273);
  const QSize size = form->size();
  form->resize(size + QSize(200, 100));
  ASSERT_EQ(form->centralWidget()->size(), QSize(822, 521));
  ExpectSeamAt(273);
  form->resize(100, 100);
  EXPECT_EQ(form->centralWidget()->size(), QSize(300, 200));
  ExpectSeamAt(300 - 120);
  form->resize(size);
  ExpectSeamAt(273);
}

// A double-click on the grip makes the list just wide enough for the longest name of the shown
// library: no name is shortened, and one pixel less would shorten one.
TEST_F(LayoutTest, DoubleClickFitsTheListToTheLongestName) {
  struct Case {
    const char* library;
    Qt::Key key;
  };
  const Case cases[] = {{"Qt", Qt::Key_2}, {"class library", Qt::Key_1}};
  form->resize(1200, form->height());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    Press(c.key, Qt::ControlModifier);
    form->SetTypesWidth(173);
    const bool shortenedBefore = !ShortenedNames().empty();
    QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(splitter->width() / 2, splitter->height() / 2));
    const int fitted = types->width();
    EXPECT_EQ(ShortenedNames(), std::vector<std::string>{});
    form->SetTypesWidth(fitted - 1);
    EXPECT_FALSE(ShortenedNames().empty());
    if (c.key == Qt::Key_2) {
      EXPECT_TRUE(shortenedBefore) << "the Qt library has names longer than the list";
    }
  }
  EXPECT_TRUE(errors.empty());
}

// Ctrl+Period widens the list by three characters and Ctrl+Comma narrows it, wherever the
// focus is, as far as the least widths allow; the menu items do the same from Alt+V.
TEST_F(LayoutTest, ViewMenuMovesTheSeamFromTheKeyboard) {
  struct Case {
    Qt::Key key;
    int times;
    int seam;
  };
  const Case cases[] = {{Qt::Key_Period, 1, 197}, {Qt::Key_Period, 2, 245}, {Qt::Key_Comma, 3, 173},
                        {Qt::Key_Comma, 20, 64},  {Qt::Key_Comma, 1, 64},   {Qt::Key_Period, 30, 622 - 120},
                        {Qt::Key_Comma, 1, 622 - 120 - 24}};
  ClickType("TButton");
  QWidget* focus[] = {list, memo, combo};
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(step);
    for (int i = 0; i < c.times; ++i) {
      focus[step++ % 3]->setFocus();
      Press(c.key, Qt::ControlModifier);
    }
    ExpectSeamAt(c.seam);
  }
  EXPECT_EQ(Shown(), "TButton");
  // Alt+V opens the menu; W widens, N narrows.
  for (const auto& [letter, seam] : {std::pair{Qt::Key_W, 622 - 120}, std::pair{Qt::Key_N, 622 - 120 - 24}}) {
    Press(Qt::Key_V, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, letter);
    ExpectSeamAt(seam);
  }
  EXPECT_TRUE(errors.empty());
}

// Ctrl+0, View > Fit List to Names, gives the list the width the double-click on the seam gives.
TEST_F(LayoutTest, FitListToNamesIsTheDoubleClicksWidth) {
  form->resize(1200, form->height());
  Press(Qt::Key_2, Qt::ControlModifier);
  QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(splitter->width() / 2, splitter->height() / 2));
  const int fitted = types->width();
  ASSERT_GT(fitted, 173);
  form->SetTypesWidth(100);
  memo->setFocus();
  Press(Qt::Key_0, Qt::ControlModifier);
  ExpectSeamAt(fitted);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
