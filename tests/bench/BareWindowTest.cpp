// SPDX-License-Identifier: MIT
// The baselines' window stands for the main window: a change to the window's widgets fails here
// until the baseline follows it.
#include "BareWindow.h"
#include "Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Where each widget of the kind that shows in `window` stands ("left,top widthxheight"), top to
// bottom, left to right.
template <typename Widget>
std::vector<std::string> Places(const QWidget& window) {
  std::vector<QRect> places;
  for (const Widget* widget : window.findChildren<Widget*>()) {
    if (widget->window() != &window || !widget->isVisibleTo(&window)) continue;
    places.emplace_back(widget->mapTo(&window, QPoint(0, 0)), widget->size());
  }
  std::sort(places.begin(), places.end(), [](const QRect& a, const QRect& b) {
    return std::tuple(a.top(), a.left(), a.width(), a.height()) < std::tuple(b.top(), b.left(), b.width(), b.height());
  });
  std::vector<std::string> texts;
  for (const QRect& r : places)
    texts.push_back(QString("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString());
  return texts;
}

std::vector<std::string> MenuTitles(const QMainWindow& window) {
  std::vector<std::string> titles;
  for (const QAction* menu : window.menuBar()->actions()) titles.push_back(menu->text().toStdString());
  return titles;
}

TEST(BareWindowTest, HasTheMainWindowsWidgetsWhereItHasThem) {
  TForm1 form;
  const std::unique_ptr<QMainWindow> bare = BareWindow();
  form.show();
  bare->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bare.get()));

  EXPECT_EQ(bare->width(), form.width());
  EXPECT_EQ(bare->height(), form.height());
  EXPECT_EQ(MenuTitles(*bare), MenuTitles(form));
  EXPECT_EQ(Places<QComboBox>(*bare), Places<QComboBox>(form));
  EXPECT_EQ(Places<QToolButton>(*bare), Places<QToolButton>(form));
  EXPECT_EQ(Places<QGroupBox>(*bare), Places<QGroupBox>(form));
  EXPECT_EQ(Places<QListView>(*bare), Places<QListView>(form));
  EXPECT_EQ(Places<QPlainTextEdit>(*bare), Places<QPlainTextEdit>(form));
  // The list's and both of the memo's, shown while the memo is still empty.
  EXPECT_EQ(Places<QScrollBar>(*bare), Places<QScrollBar>(form));
  EXPECT_EQ(Places<QScrollBar>(form).size(), 3u);
  EXPECT_EQ(bare->findChild<QListView*>()->model()->rowCount(), form.ListBox1->count());
}

}  // namespace
