// SPDX-License-Identifier: MIT
#include "BareWindow.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QToolButton>

// Builds an unshown window of plain Qt widgets at fixed positions and hands its ownership to the
// caller. The widgets and models made with new end up under the window's object tree, so deleting
// the window frees them. The menu actions are connected to nothing; the one live path runs from
// the filter line through the proxy to the list. Benchmarks fetch the list, the edit and the
// filter line by type with findChild, so a second widget of such a type could be found instead.
std::unique_ptr<QMainWindow> BareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->move(5, 112);
  QFont font("Courier New");
  font.setPixelSize(13);
  window->setFont(font);
  auto* client = new QWidget;
  // The window takes ownership of the parentless widget here.
  window->setCentralWidget(client);
  QMenu* file = window->menuBar()->addMenu("&File");
  file->addAction("&About Kaleidex...");
  file->addSeparator();
  file->addAction("E&xit");
  QMenu* search = window->menuBar()->addMenu("&Search");
  search->addAction("&Find Type...");
  search->addAction("Find &Description...");
  search->addSeparator();
  search->addAction("Find &Again")->setEnabled(false);
  QMenu* view = window->menuBar()->addMenu("&View");
  view->addAction("Show &Ancestors")->setCheckable(true);
  view->addAction("&Filter Types");
  QMenu* library = window->menuBar()->addMenu("&Library");
  library->addAction("&Class Library")->setCheckable(true);
  library->addAction("&Qt Library")->setCheckable(true);
  library->addSeparator();
  library->addAction("&Open Library...");
  // The client area is 622 by 421 below the menu, as the main window's.
  window->resize(622, 421 + window->menuBar()->sizeHint().height());
  auto* panel = new QFrame(client);
  panel->setGeometry(0, 0, 622, 30);
  auto* combo = new QComboBox(panel);
  combo->setGeometry(2, 3, 169, 24);
  const int buttonLefts[] = {179, 211, 235};
  // The second button covers x 211 to 235, so the third, starting at 235, overlaps it by one
  // pixel.
  for (int left : buttonLefts) (new QToolButton(panel))->setGeometry(left, 3, 25, 25);
  auto* progress = new QProgressBar(panel);
  progress->setGeometry(268, 7, 346, 17);
  progress->hide();
  auto* types = new QGroupBox("Types:", client);
  types->setGeometry(0, 30, 173, 391);
  // The list over a filter, and the filter's line, hidden until used, as the window has them.
  QStringList names;
  for (int i = 0; i < 190; ++i) names << QString("Type%1").arg(i);
  auto* proxy = new QSortFilterProxyModel(window.get());
  // setSourceModel takes no ownership, hence the proxy as parent. The filter baseline casts this
  // source back to QStringListModel to replace the names.
  proxy->setSourceModel(new QStringListModel(names, proxy));
  auto* list = new QListView(types);
  list->setModel(proxy);
  list->setGeometry(2, 18, 169, 371);
  (new QLabel("Filter:", types))->hide();
  auto* filter = new QLineEdit(types);
  filter->hide();
  QObject::connect(filter, &QLineEdit::textChanged, proxy, &QSortFilterProxyModel::setFilterFixedString);
  auto* info = new QGroupBox("Type Information:", client);
  // 173 + 449 fills the width of 622, and 30 + 391 the height of 421.
  info->setGeometry(173, 30, 449, 391);
  auto* memo = new QPlainTextEdit(info);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setGeometry(2, 18, 445, 371);
  return window;
}
