// SPDX-License-Identifier: MIT
// The seam between the type list and the description: the user drags it or moves it with the
// View menu's keys, a double-click on it or Fit List to Names fits the list to the longest name,
// and the window keeps the list's width as it grows.
#include "BrowserFixture.h"

#include "NameCut.h"

#include <QAccessible>
#include <QGroupBox>
#include <QScrollBar>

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
      const QModelIndex item = list->model()->index(i, 0);
      list->scrollTo(item);
      if (!TooltipAt(list, list->visualRect(item).center()).isEmpty()) shortened.push_back(item.data().toString().toStdString());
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

// Each library starts with a list that fits its names: the class library's 173 pixels, the Qt
// library and a library file as wide as their longest name, the window widened for it as far as
// the screen lets it and the description keeps its least width.
TEST_F(LayoutTest, EachLibraryStartsWithAListThatFitsItsNames) {
  form->resize(400, form->height());
  const int narrow = form->width();
  struct Case {
    const char* library;
    int width;  // 0: as wide as the longest name
  };
  const Case cases[] = {{"qt", 0}, {"class", 173}, {"file", 0}, {"qt", 0}, {"class", 173}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    const std::string library = c.library;
    form->SetTypesWidth(100);
    if (library == "class") Press(Qt::Key_1, Qt::ControlModifier);
    if (library == "qt") Press(Qt::Key_2, Qt::ControlModifier);
    if (library == "file") form->OpenLibraryFile(QString::fromStdString(KALEIDEX_FIXTURE_GAUGES));
    if (c.width > 0) {
      EXPECT_EQ(types->width(), c.width);
      continue;
    }
    EXPECT_EQ(ShortenedNames(), std::vector<std::string>{});
    const int started = types->width();
    QTest::mouseDClick(splitter, Qt::LeftButton, {}, QPoint(splitter->width() / 2, splitter->height() / 2));
    EXPECT_EQ(types->width(), started);
    EXPECT_GE(form->centralWidget()->width() - started, 120);
    EXPECT_TRUE(form->frameGeometry().intersected(form->screen()->availableGeometry()) == form->frameGeometry());
  }
  EXPECT_GT(form->width(), narrow);
  EXPECT_TRUE(errors.empty());
}

// A name too long for its place is cut in the middle; a qualified name keeps its last part
// whole. The tooltip and the accessible name give it whole.
TEST_F(LayoutTest, ANameTooLongIsCutInTheMiddleKeepingItsLastPart) {
  const QFontMetrics metrics = list->fontMetrics();
  const QString ellipsis(QChar(0x2026));
  struct Case {
    const char* name;
    int width;  // in characters of the list's font
    const char* cut;
  };
  const Case cases[] = {
      {"QDBusConnectionInterface::ServiceReplacementOptions", 36, "QDBusCon\u2026::ServiceReplacementOptions"},
      {"QAbstractItemView::SelectionBehavior", 20, "\u2026::SelectionBehavior"},
      {"QAbstractItemView::SelectionBehavior", 19, "QAbstract\u2026nBehavior"},  // the last part fits no more
      {"QAbstractItemView::SelectionBehavior", 36, "QAbstractItemView::SelectionBehavior"},
      {"TRichEditProtectChange", 12, "TRich\u2026hange"},
      {"A::B::C", 3, "A\u2026C"},
  };
  const int character = metrics.horizontalAdvance(QLatin1Char('M'));
  for (const Case& c : cases) {
    const QString cut = NameCut(metrics, c.name, c.width * character);
    EXPECT_EQ(cut.toStdString(), QString(c.cut).toStdString()) << c.name;
    EXPECT_LE(metrics.horizontalAdvance(cut), c.width * character) << c.name;
  }
  Press(Qt::Key_2, Qt::ControlModifier);
  form->SetTypesWidth(150);
  const QModelIndex longest = Item("QDBusConnectionInterface::ServiceReplacementOptions");
  list->scrollTo(longest);
  EXPECT_EQ(TooltipAt(list, list->visualRect(longest).center()).toStdString(),
            "QDBusConnectionInterface::ServiceReplacementOptions");
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(access, nullptr);
  QAccessibleInterface* item = access->childAt(list->viewport()->mapToGlobal(list->visualRect(longest).center()).x(),
                                               list->viewport()->mapToGlobal(list->visualRect(longest).center()).y());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(QAccessible::Name).toStdString(), "QDBusConnectionInterface::ServiceReplacementOptions");
  // Alone in the list, left by the filter, the name is cut all the same: the list does not
  // scroll sideways for it.
  Press(Qt::Key_L, Qt::ControlModifier);
  QTest::keyClicks(form->TypeFilter, "ServiceReplacementOptions");
  ASSERT_EQ(list->count(), 1);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
  EXPECT_EQ(TooltipAt(list, list->visualRect(list->model()->index(0, 0)).center()).toStdString(),
            "QDBusConnectionInterface::ServiceReplacementOptions");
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
