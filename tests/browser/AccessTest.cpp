// SPDX-License-Identifier: MIT
// The window as every user meets it: names readable in full, the ancestor button from the
// keyboard, visible focus marks, nothing that looks chosen before a choice, and a name for
// every control a screen reader reaches.
#include "BrowserFixture.h"

#include "HistoryBox.h"
#include "Unit2.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QHelpEvent>
#include <QImage>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <map>

namespace {

using AccessTest = SearchFixture;

// A picture of part of a widget; on a scaled screen it has more pixels than the part.
QImage Picture(QWidget* widget, const QRect& part) { return widget->grab(part).toImage(); }

// The piece of a picture that shows `part`, given in the widget's coordinates from the
// picture's corner.
QImage Piece(const QImage& picture, const QRect& part) {
  const qreal scale = picture.devicePixelRatio();
  return picture.copy(QRect(qRound(part.x() * scale), qRound(part.y() * scale), qRound(part.width() * scale),
                            qRound(part.height() * scale)));
}


// Whether the picture holds anything but the background from column `from` (in the widget's
// coordinates) on.
bool DrawnFrom(const QImage& picture, int from, QColor background) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = qRound(from * picture.devicePixelRatio()); x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != background) return true;
    }
  }
  return false;
}

// Each name that fits stands in the list as it would in a list wide enough for all of them,
// not shortened; a name that runs past the list's edge shows whole in the item's tooltip.
TEST_F(AccessTest, EveryTypeNameReadsInFullInTheListOrItsTooltip) {
  QWidget* viewport = list->viewport();
  const int width = viewport->width();
  std::vector<QImage> asShown;
  std::vector<QString> tooltips;
  for (int i = 0; i < list->count(); ++i) {
    const QModelIndex item = list->model()->index(i, 0);
    list->scrollTo(item);
    const QRect row = list->visualRect(item);
    asShown.push_back(Picture(viewport, row));
    tooltips.push_back(TooltipAt(list, row.center()));
  }
  list->setGeometry(list->x(), list->y(), list->width() + 300, list->height());
  ASSERT_GT(viewport->width(), width + 250);
  const QColor background = viewport->palette().color(QPalette::Base);
  int cut = 0;
  for (int i = 0; i < list->count(); ++i) {
    const QModelIndex item = list->model()->index(i, 0);
    list->scrollTo(item);
    const QRect row = list->visualRect(item);
    const QImage wide = Picture(viewport, row);
    const std::string name = item.data().toString().toStdString();
    if (DrawnFrom(wide, width - 2, background)) {
      EXPECT_EQ(tooltips[static_cast<std::size_t>(i)], item.data().toString()) << name;
      ++cut;
    } else {
      // The focus mark stands on the narrow list's edges; the name is compared inside them.
      const QRect inside(2, 2, width - 4, row.height() - 4);
      EXPECT_EQ(Piece(asShown[static_cast<std::size_t>(i)], inside), Piece(wide, inside)) << name;
      EXPECT_EQ(tooltips[static_cast<std::size_t>(i)], QString()) << name;
    }
  }
  // The longest names are wider than the list.
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, 10);
}

// The history's drop-down list is wide enough for the longest name in it.
TEST_F(AccessTest, HistoryListShowsEveryNameInFull) {
  const char* longest[] = {"TRichEditProtectChange", "TRichEditSaveClipboard", "TScrollingWinControl",
                           "TRichEditResizeEvent", "TCustomMemoryStream"};
  for (const char* name : longest) ClickType(name);
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QStyle* style = view->style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
  for (int i = 0; i < combo->count(); ++i) {
    const QModelIndex index = view->model()->index(i, 0);
    const QString name = index.data().toString();
    EXPECT_GE(view->visualRect(index).width(), view->fontMetrics().horizontalAdvance(name) + margins)
        << name.toStdString();
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(index))) << name.toStdString();
  }
  QTest::keyClick(view, Qt::Key_Escape);
}

// Ctrl+H toggles the ancestor button wherever the focus is, and the type shows again.
TEST_F(AccessTest, CtrlHTogglesTheAncestors) {
  ClickType("TButton");
  for (QWidget* focus : std::initializer_list<QWidget*>{list, memo, combo}) {
    focus->setFocus();
    const bool wasOn = ancestors->isChecked();
    Press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ancestors->isChecked() != wasOn; }))
        << focus->objectName().toStdString();
    EXPECT_EQ(MemoText(), ExpectedMemoText("TButton", !wasOn)) << focus->objectName().toStdString();
  }
  EXPECT_EQ(ancestors->toolTip(), "Show/Hide Ancestors");
  EXPECT_EQ(ancestors->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
  EXPECT_EQ(Shown(), "TButton");
  EXPECT_TRUE(errors.empty());
}

// The type list shows that it has the focus when Tab brings it there, with nothing selected.
TEST_F(AccessTest, TypeListShowsTheFocusItGetsByTab) {
  ASSERT_TRUE(!list->selectionModel()->hasSelection());
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), memo);
  // Below the first row, away from any item that might look current.
  const QRect below(0, list->visualRect(list->model()->index(1, 0)).top() + list->viewport()->y(), list->width(),
                    list->height() - list->visualRect(list->model()->index(1, 0)).top() - list->viewport()->y());
  const QImage withoutFocus = Picture(list, below);
  Press(Qt::Key_Tab);  // to the history
  Press(Qt::Key_Tab);  // and round to the list
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_NE(Picture(list, below), withoutFocus);
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  EXPECT_EQ(Picture(list, below), withoutFocus);
}

// At start nothing looks chosen: the first item looks the same whether the list has the focus
// or not, while nothing is selected. The first Down still shows Boolean.
TEST_F(AccessTest, AtStartNoItemLooksCurrent) {
  ASSERT_EQ(QApplication::focusWidget(), list);
  QWidget* viewport = list->viewport();
  const QRect first = list->visualRect(list->model()->index(0, 0)).adjusted(2, 2, -2, -2);  // inside the focus mark
  const QImage focused = Picture(viewport, first);
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), memo);
  EXPECT_EQ(Picture(viewport, first), focused);
  EXPECT_TRUE(!list->selectionModel()->hasSelection());
  Press(Qt::Key_Down);
  EXPECT_EQ(Shown(), "Boolean");
}

// An item that is current but not selected (as a Ctrl+click on the selected item leaves it for
// a moment) looks as it does when nothing is current, with the list's focus the same.
TEST_F(AccessTest, AnItemCurrentButNotSelectedDoesNotLookCurrent) {
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_FALSE(list->currentIndex().isValid());
  QWidget* viewport = list->viewport();
  const QRect first = list->visualRect(list->model()->index(0, 0));
  const QImage plain = Picture(viewport, first);
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  Press(Qt::Key_Tab);  // to the history
  Press(Qt::Key_Tab);  // and round to the list
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_EQ(list->currentIndex().row(), 0);
  ASSERT_FALSE(list->selectionModel()->hasSelection());
  EXPECT_EQ(Picture(viewport, first), plain);
}

// The About box's OK button shows the focus that Tab gives it; Esc still closes the box.
TEST_F(AccessTest, AboutBoxOkButtonShowsItsFocus) {
  bool differs = false;
  bool closed = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<TForm2*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    ASSERT_EQ(QApplication::focusWidget(), box->Memo1);
    const QImage withoutFocus = box->Button1->grab().toImage();
    QTest::keyClick(box->Memo1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box->Button1);
    differs = box->Button1->grab().toImage() != withoutFocus;
    QTest::keyClick(box->Button1, Qt::Key_Escape);
    closed = !box->isVisible();
  });
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(differs);
  EXPECT_TRUE(closed);
}

// Walks a window's accessibility tree; every node a user can reach with the keyboard or
// operate carries a name. Gives the names of the nodes of named objects, by object name.
struct AccessibleWalk {
  std::map<std::string, QString> names;
  std::vector<std::string> nameless;
  int operable = 0;

  void Walk(QAccessibleInterface* node, const std::string& path) {
    if (node == nullptr || !node->isValid()) return;
    const QString name = node->text(QAccessible::Name);
    const QObject* object = node->object();
    const std::string here =
        path + "/" + (object != nullptr && !object->objectName().isEmpty() ? object->objectName().toStdString()
                                                                          : std::to_string(node->role()));
    if (object != nullptr && !object->objectName().isEmpty()) names[object->objectName().toStdString()] = name;
    const QAccessibleActionInterface* actions = node->actionInterface();
    if (node->state().focusable || (actions != nullptr && !actions->actionNames().isEmpty())) {
      ++operable;
      if (name.trimmed().isEmpty()) nameless.push_back(here);
    }
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), here);
  }

  void Walk(QObject* window) { Walk(QAccessible::queryAccessibleInterface(window), ""); }
};

TEST_F(AccessTest, EveryControlAScreenReaderReachesHasAName) {
  AccessibleWalk main;
  main.Walk(form);
  EXPECT_EQ(main.nameless, std::vector<std::string>{});
  EXPECT_GT(main.operable, 190);  // the type list's items among them
  const std::map<std::string, QString> expected = {
      {"ListBox1", "Types"},
      {"Memo1", "Type Information"},
      {"ComboBox1", "Recent types"},
      {"ShowAncestors", "Show/Hide Ancestors"},
      {"FindType", "Search Type List"},
      {"FindDescription", "Search Type Descriptions"},
  };
  for (const auto& [object, name] : expected) EXPECT_EQ(main.names[object], name) << object;
  // The hints stay the descriptions they were.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Description),
            "Recent types -- Use Left/Right arrows");

  OpenDialog(false);
  AccessibleWalk find;
  find.Walk(dialog);
  EXPECT_EQ(find.nameless, std::vector<std::string>{});
  EXPECT_GE(find.operable, 4);
  EXPECT_EQ(find.names["FindWhat"], "Find what:");

  AccessibleWalk about;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<TForm2*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    about.Walk(box);
    box->Button1->click();
  });
  ActivateMainWindow();
  Press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(about.nameless, std::vector<std::string>{});
  EXPECT_GE(about.operable, 2);
  EXPECT_EQ(about.names["Memo1"], "About Kaleidex");
  EXPECT_EQ(about.names["Button1"], "OK");
}

// A screen reader names the progress bar, and the history by its own name whatever it holds,
// with the shown type as its value.
TEST_F(AccessTest, ProgressBarAndHistoryKeepTheirNamesAndTheHistoryTellsTheShownType) {
  auto text = [](QWidget* widget, QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(widget)->text(which);
  };
  EXPECT_EQ(text(progress, QAccessible::Name), "Search progress");
  EXPECT_EQ(text(combo, QAccessible::Name), "Recent types");
  for (const char* type : {"TButton", "TForm"}) {
    ClickType(type);
    EXPECT_EQ(text(combo, QAccessible::Name), "Recent types") << type;
    EXPECT_EQ(text(combo, QAccessible::Value), type);
  }
  // The drop-down stays the box's child, and the box still opens it.
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
  ASSERT_EQ(box->childCount(), 1);
  EXPECT_EQ(box->child(0)->object(), combo->view());
  EXPECT_EQ(box->role(), QAccessible::ComboBox);
  box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Escape);
}

// Shift+F10 in the description opens its context menu at the caret: Copy (with the memo's
// Ctrl+C, for a selection only), Select All without a shortcut (Ctrl+A stays About) and Copy
// Description, each picked by its letter.
TEST_F(AccessTest, DescriptionContextMenuFromTheKeyboard) {
  ClickType("TButton");
  memo->setFocus();
  QMenu* menu = memo->ContextMenu();
  auto open = [&] {
    Press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    return QApplication::activePopupWidget() == menu;
  };
  ASSERT_TRUE(open());
  std::vector<std::string> items;
  for (QAction* action : menu->actions())
    items.push_back((action->text() + "|" + action->shortcut().toString() + "|" + (action->isEnabled() ? "on" : "off"))
                        .toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"&Copy|Ctrl+C|off", "Select &All||on", "||on", "Copy &Description||on"}));
  EXPECT_TRUE(menu->geometry().contains(memo->viewport()->mapToGlobal(memo->cursorRect().center())));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(menu, Qt::Key_D);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
  EXPECT_FALSE(memo->textCursor().hasSelection());

  ASSERT_TRUE(open());
  QTest::keyClick(menu, Qt::Key_A);
  EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
  ASSERT_TRUE(open());
  EXPECT_TRUE(menu->actions().first()->isEnabled());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(menu, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text().size(), memo->toPlainText().size());
  EXPECT_EQ(Shown(), "TButton");
  EXPECT_TRUE(errors.empty());
}

// A history entry too long for the closed box is shortened visibly, and its tooltip is then
// the whole name; a name that fits shows whole, with the box's hint as its tooltip.
TEST_F(AccessTest, ClosedHistoryBoxShortensALongNameAndShowsItWholeAsItsTooltip) {
  Press(Qt::Key_2, Qt::ControlModifier);  // the Qt library
  auto* history = qobject_cast<THistoryBox*>(combo);
  ASSERT_NE(history, nullptr);
  const QPoint middle = history->rect().center();
  auto tooltip = [&] {
    QHelpEvent help(QEvent::ToolTip, middle, history->mapToGlobal(middle));
    QApplication::sendEvent(history, &help);
    return QToolTip::text();
  };
  form->SelectTypeByName("QAbstractItemModel::CheckIndexOption");
  ASSERT_EQ(history->currentText(), "QAbstractItemModel::CheckIndexOption");
  const QString shown = history->ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(QString("QAbstractItemModel::CheckIndexOption").startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_NE(shown, "QAbstractItemModel");
  EXPECT_EQ(tooltip(), "QAbstractItemModel::CheckIndexOption");
  // It is painted so, "…" and all: as the box looks with the shortened name as its entry.
  const QImage painted = history->grab().toImage();
  history->setItemText(history->currentIndex(), shown);
  EXPECT_EQ(history->grab().toImage(), painted);
  history->setItemText(history->currentIndex(), "QAbstractItemModel::CheckIndexOption");
  form->SelectTypeByName("QWidget");
  EXPECT_EQ(history->ShownText(), "QWidget");
  EXPECT_EQ(tooltip(), "Recent types -- Use Left/Right arrows");
}

// The View menu's "Show Ancestors" is the ancestor button's choice: each follows the other, and
// the type shows again.
TEST_F(AccessTest, ViewMenuShowAncestorsGoesInStepWithTheButton) {
  auto* item = form->findChild<QAction*>("ShowAncestors1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Show &Ancestors");
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_TRUE(item->isChecked());
  ClickType("TButton");
  ClickAncestors();
  EXPECT_FALSE(item->isChecked());
  // Alt+V opens the menu, A picks the item.
  Press(Qt::Key_V, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_A);
  EXPECT_TRUE(ancestors->isChecked());
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(MemoText(), ExpectedMemoText("TButton", true));
  // The button's shortcut presses it visibly, for a moment.
  Press(Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ancestors->isChecked(); }));
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(errors.empty());
}

// Alt+Down opens the history's drop-down and leaves the list as it is.
TEST_F(AccessTest, AltDownOpensTheHistory) {
  ClickType("TButton");
  ClickType("TForm");
  list->setFocus();
  Press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo->view()->isVisible());
  EXPECT_EQ(Shown(), "TForm");
  QTest::keyClick(combo->view(), Qt::Key_Escape);
}

// Before the first selection the list, not one of its items, has the focus for assistive
// technology; afterwards the shown item has it.
TEST_F(AccessTest, AtStartTheListItselfHasTheAccessibleFocus) {
  ASSERT_EQ(QApplication::focusWidget(), list);
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(access, nullptr);
  EXPECT_TRUE(access->state().focused);
  EXPECT_FALSE(list->currentIndex().isValid());
  EXPECT_EQ(access->focusChild(), nullptr);
  Press(Qt::Key_Down);
  QAccessibleInterface* focused = access->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(QAccessible::Name), "Boolean");
}

}  // namespace
