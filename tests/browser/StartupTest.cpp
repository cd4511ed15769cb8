// SPDX-License-Identifier: MIT
// The main window right after start-up: its components, menu, type list and About box.
#include "BrowserFixture.h"

#include "Unit2.h"

#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

using StartupTest = BrowserTest;

// Checks the freshly built main window against fixed tables and numbers: state, geometry,
// settings, menus, list order and About box. Most tests only read properties through the fixture's
// pointers or by object name. Two run an event loop, for closing the window and for the modal
// About box, and queue their user's part on a timer beforehand because the call that enters the
// loop does not return until it ends.
TEST_F(StartupTest, StartsWithNothingShownAndTheListFocused) {
  EXPECT_EQ(list->count(), 190);
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_TRUE(!list->selectionModel()->hasSelection());
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(infoBox->title(), "Type Information:");
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(ancestors->isChecked());
  EXPECT_FALSE(progress->isVisible());
  EXPECT_FALSE(findAgain->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(form->windowTitle(), "Kaleidex");
  ASSERT_NE(LineBuffer, nullptr);
  EXPECT_EQ(BufferedLines(), 0);
  EXPECT_FALSE(SearchDescriptions);
  EXPECT_EQ(Form1, form);
}

TEST_F(StartupTest, ClosingTheWindowEndsTheMessageLoop) {
  // A zero timer fires only once a loop runs, so the close happens inside exec() below and not
  // before it.
  QTimer::singleShot(0, form, [this] { form->close(); });
  // A loop that is still running after the close would be ended by this, with another status.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(3); });
  guard.start(5000);
  // Qt leaves the loop with status 0 when the last window closes, while the guard would leave it
  // with 3.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(StartupTest, ComponentsStandWhereTheLayoutPutsThem) {
  // The geometry is relative to the parent named beside it: Memo1 at (2, 18) in InfoBox, itself at
  // (173, 30), stands at (175, 48) in the client area.
  struct Placement {
    const char* name;
    const char* parent;
    QRect geometry;
  };
  // The numbers depend on each other: the widths of Types and InfoBox, 173 + 449, fill the 622 of
  // the client area, and the 30 of Panel2 plus their height of 391 make its 421. A change to one
  // usually needs a change to its neighbours.
  const Placement placements[] = {
      {"Panel2", "ClientArea", {0, 0, 622, 30}},
      {"ComboBox1", "Panel2", {2, 3, 169, 24}},
      {"ShowAncestors", "Panel2", {179, 3, 25, 25}},
      {"FindType", "Panel2", {211, 3, 25, 25}},
      {"FindDescription", "Panel2", {235, 3, 25, 25}},
      {"ProgressBar1", "Panel2", {268, 7, 346, 17}},
      {"Types", "ClientArea", {0, 30, 173, 391}},
      {"ListBox1", "Types", {2, 18, 169, 371}},
      {"InfoBox", "ClientArea", {173, 30, 449, 391}},
      {"Memo1", "InfoBox", {2, 18, 445, 371}},
  };
  ASSERT_EQ(form->centralWidget()->objectName(), "ClientArea");
  EXPECT_EQ(form->centralWidget()->size(), QSize(622, 421));
  for (const Placement& p : placements) {
    auto* widget = form->findChild<QWidget*>(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    EXPECT_EQ(widget->parentWidget()->objectName(), p.parent) << p.name;
    EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
    // The window's font reaches every control.
    EXPECT_EQ(widget->font().family(), "Courier New") << p.name;
    // pixelSize() is -1 for a font set in points, so this also holds the font to a size in pixels,
    // like the layout around it.
    EXPECT_EQ(widget->font().pixelSize(), 13) << p.name;
  }
}

TEST_F(StartupTest, ControlsCarryTheirSettings) {
  struct Button {
    const char* name;
    const char* hint;
    QSize picture;
    bool checkable;
  };
  for (const Button& b : {Button{"ShowAncestors", "Show/Hide Ancestors", {20, 20}, true},
                          Button{"FindType", "Search Type List", {22, 22}, false},
                          Button{"FindDescription", "Search Type Descriptions", {20, 20}, false}}) {
    auto* button = form->findChild<QToolButton*>(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->toolTip(), b.hint) << b.name;
    EXPECT_EQ(button->iconSize(), b.picture) << b.name;
    EXPECT_FALSE(button->icon().isNull()) << b.name;
    // iconSize() is what the button asks for and this is what the picture offers; when they are
    // equal it is drawn without scaling. value(0) gives an invalid size, and so a plain failure,
    // if the icon has none.
    EXPECT_EQ(button->icon().availableSizes().value(0), b.picture) << b.name;
    EXPECT_EQ(button->isCheckable(), b.checkable) << b.name;
  }
  EXPECT_EQ(combo->toolTip(), "Recent types -- Use Left/Right arrows");
  EXPECT_FALSE(combo->isEditable());
  // The same number as the most entries RandomUserTest allows in the history, so the whole history
  // drops down without scrolling.
  EXPECT_EQ(combo->maxVisibleItems(), 12);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Qt uses the inactive colours while the window is not the active one. With both alike, a match
  // selected in the memo looks the same then.
  EXPECT_EQ(memo->palette().color(QPalette::Inactive, QPalette::Highlight),
            memo->palette().color(QPalette::Active, QPalette::Highlight));
  // The range before any search; a description scan sets a maximum of its own, the number of
  // types.
  EXPECT_EQ(progress->minimum(), 0);
  EXPECT_EQ(progress->maximum(), 100);
  EXPECT_EQ(form->findChild<QGroupBox*>("Types")->title(), "Types:");
  EXPECT_TRUE(dialog->Options() == (TFindOptions{frDown, frHideUpDown}));
  EXPECT_EQ(dialog->FindText(), "");
}

TEST_F(StartupTest, MenuHoldsEachCommandOnce) {
  // One expected menu item; an empty caption stands for a separator.
  struct Entry {
    const char* name;
    const char* menu;
    const char* caption;
    QKeySequence shortcut;
    bool enabled;
  };
  // Rows of the same menu must stand in the order of its items, since each row is compared with
  // the next item of its menu. A new command therefore needs its row at the matching place.
  const Entry entries[] = {
      {"AboutKaleidex1", "File1", "&About Kaleidex...", QKeySequence(Qt::CTRL | Qt::Key_A), true},
      {"Exit1", "File1", "", QKeySequence(), true},
      {"Exit2", "File1", "E&xit", QKeySequence(), true},
      {"FindType1", "Search1", "&Find Type...", QKeySequence(Qt::CTRL | Qt::Key_F), true},
      {"FindDescription1", "Search1", "Find &Description...", QKeySequence(Qt::CTRL | Qt::Key_D), true},
      {"N1", "Search1", "", QKeySequence(), true},
      {"FindAgain1", "Search1", "Find &Again", QKeySequence(Qt::Key_F3), false},
      {"ShowAncestors1", "View1", "Show &Ancestors", QKeySequence(Qt::CTRL | Qt::Key_H), true},
      {"FilterTypes1", "View1", "&Filter Types", QKeySequence(Qt::CTRL | Qt::Key_L), true},
      {"UsedBy1", "View1", "&Used By", QKeySequence(Qt::CTRL | Qt::Key_U), true},
      {"N3", "View1", "", QKeySequence(), true},
      {"WidenList1", "View1", "&Widen List", QKeySequence(Qt::CTRL | Qt::Key_Period), true},
      {"NarrowList1", "View1", "&Narrow List", QKeySequence(Qt::CTRL | Qt::Key_Comma), true},
      {"FitList1", "View1", "&Fit List to Names", QKeySequence(Qt::CTRL | Qt::Key_0), true},
      {"ClassLibrary1", "Library1", "&Class Library", QKeySequence(Qt::CTRL | Qt::Key_1), true},
      {"QtLibrary1", "Library1", "&Qt " QT_VERSION_STR, QKeySequence(Qt::CTRL | Qt::Key_2), true},
      {"FileLibrary1", "Library1", "Library File", QKeySequence(Qt::CTRL | Qt::Key_3), false},  // until a file is opened
      {"N2", "Library1", "", QKeySequence(), true},
      {"OpenLibrary1", "Library1", "&Open Library…", QKeySequence(Qt::CTRL | Qt::Key_O), true},
      {"CompareWith1", "Library1", "Compare &With…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), true},
      {"CloseComparison1", "Library1", "Close &Comparison", QKeySequence(), false},  // until a comparison
  };
  auto* bar = form->findChild<QMenuBar*>("MainMenu1");
  ASSERT_NE(bar, nullptr);
  const char* const menus[] = {"File1", "Search1", "View1", "Library1"};
  ASSERT_EQ(bar->actions().size(), 4);
  EXPECT_EQ(bar->actions()[0]->text(), "&File");
  EXPECT_EQ(bar->actions()[1]->text(), "&Search");
  EXPECT_EQ(bar->actions()[2]->text(), "&View");
  EXPECT_EQ(bar->actions()[3]->text(), "&Library");
  // The next item to compare in each menu, indexed like menus: FindDescription1 is the second
  // Search1 row, so it is compared with item 1 of that menu.
  int position[4] = {0, 0, 0, 0};
  for (const Entry& e : entries) {
    auto* menu = form->findChild<QMenu*>(e.menu);
    ASSERT_NE(menu, nullptr) << e.menu;
    // Compares the text, as equal literals need not share an address. A row's menu must be one of
    // the four in menus, or the index would be 4, past the end of position.
    const int which = static_cast<int>(std::find_if(std::begin(menus), std::end(menus), [&](const char* m) {
                                         return std::string_view(m) == e.menu;
                                       }) - std::begin(menus));
    // value() gives null beyond the last item, so a missing command ends the test at the next line
    // with its name.
    QAction* action = menu->actions().value(position[which]++);
    ASSERT_NE(action, nullptr) << e.name;
    EXPECT_EQ(action->objectName(), e.name);
    EXPECT_EQ(action->isSeparator(), std::string_view(e.caption).empty()) << e.name;
    EXPECT_EQ(action->text(), e.caption) << e.name;
    EXPECT_EQ(action->shortcut(), e.shortcut) << e.name;
    EXPECT_EQ(action->isEnabled(), e.enabled) << e.name;
  }
  // The rows alone would not notice surplus items at the end of a menu; this does, as every item
  // must have been used up.
  for (int which = 0; which < 4; ++which)
    EXPECT_EQ(position[which], form->findChild<QMenu*>(menus[which])->actions().size()) << menus[which];
}

TEST_F(StartupTest, TypeListIsTheCatalogInAlphabeticalOrderIgnoringCase) {
  const std::vector<CatalogEntry> sorted = SortedCatalog();
  // Fatal, because the loop uses the list's row numbers as indexes into sorted.
  ASSERT_EQ(static_cast<std::size_t>(list->count()), sorted.size());
  for (int i = 0; i < list->count(); ++i) {
    const QModelIndex item = list->model()->index(i, 0);
    EXPECT_EQ(item.data().toString().toStdString(), sorted[static_cast<std::size_t>(i)].Name) << i;
    // Null when the role is not set or holds another type. The name check below then proves that
    // the row carries its own record and not a neighbour's.
    const auto* record = item.data(TypeRecordRole).value<const TypeInfoRecord*>();
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(RecordName(record), item.data().toString().toStdString()) << i;
  }
  for (const char* absent : {"TMemoStrings", "TMessageForm", "TPopupList", "TRect"}) {
    // The search starts at row 0 and so covers the whole list; MatchFixedString ignores case, so
    // no other spelling of the name may be there either.
    EXPECT_TRUE(list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, absent, 1, Qt::MatchFixedString).isEmpty()) << absent;
  }
  const auto row = [this](const char* name) { return Item(name).row(); };
  // The one lowercase name among capitals shows the order: with case ignored it falls between
  // Longint and TAlign, while a plain byte order would put it after every name with a capital
  // first letter.
  EXPECT_EQ(row("string"), row("Longint") + 1);
  EXPECT_EQ(row("TAlign"), row("string") + 1);
  EXPECT_LT(row("TWinControl"), row("TWindowState"));
  EXPECT_EQ(NameAt(0), "Boolean");
  EXPECT_EQ(NameAt(189), "Word");
}

// Ctrl+A opens a fresh modal About box; OK closes it, and so does Enter on the button.
TEST_F(StartupTest, AboutBoxOpensWithCtrlAAndClosesWithOk) {
  // Filled in while the box is open and checked after it has closed, when its widgets are gone.
  struct Seen {
    QString title;
    QString text;
    bool modal = false;
    bool fixedSize = false;
    bool noTitleButtons = false;
    QRect button;
    bool isDefault = false;
    bool restored = false;
  };
  for (int request = 0; request < 2; ++request) {
    Seen seen;
    bool closedByUser = false;
    // Queued before the key press, because Press returns only after the box has closed. A failed
    // ASSERT leaves just this lambda, and closedByUser then stays false for the check after it.
    QTimer::singleShot(0, [&] { 
      auto* box = qobject_cast<TForm2*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(box));
      seen.title = box->windowTitle();
      seen.text = box->Memo1->toPlainText();
      seen.modal = box->isModal();
      seen.fixedSize = box->minimumSize() == box->maximumSize() && box->size() == QSize(450, 276);
      // Tests for none of the buttons at once: any single flag left set makes the result false.
      seen.noTitleButtons = !(box->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
      seen.button = box->Button1->geometry();
      seen.isDefault = box->Button1->isDefault();
      for (QTextBlock block = box->Memo1->document()->begin(); block.isValid(); block = block.next()) {
        // The mask drops the vertical bits that an alignment may also carry.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      }
      // A window manager that minimizes it anyway does not take it away from the waiting
      // main window: it comes back at once.
      if (request == 0) {
        box->showMinimized();
        // Waits, since a window manager changes the state in its own time; the next line also
        // requires the box to be the active modal window still.
        seen.restored = QTest::qWaitFor([box] { return !box->isMinimized() && box->isVisible(); });
        seen.restored = seen.restored && QApplication::activeModalWidget() == box;
      }
      // The first round closes with the mouse, the second with the keyboard alone. Focus starts in
      // the memo, so the Tab must leave it instead of being taken as text.
      if (request == 0) {
        QTest::mouseClick(box->Button1, Qt::LeftButton);
      } else {
        EXPECT_EQ(QApplication::focusWidget(), box->Memo1);
        QTest::keyClick(box->Memo1, Qt::Key_Tab);  // to the button
        EXPECT_EQ(QApplication::focusWidget(), box->Button1);
        QTest::keyClick(box->Button1, Qt::Key_Return);
      }
      closedByUser = true;
    });
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(closedByUser);
    EXPECT_EQ(seen.title, "Kaleidex Version " KALEIDEX_VERSION);
    // Eleven parts mean ten line breaks, and the empty first part means that the text begins with
    // one.
    EXPECT_EQ(seen.text.split('\n').size(), 11);
    EXPECT_EQ(seen.text.split('\n').first(), "");
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.fixedSize);
    EXPECT_TRUE(seen.noTitleButtons);
    EXPECT_EQ(seen.button, QRect(358, 234, 75, 25));
    EXPECT_TRUE(seen.isDefault);
    // Only the first round minimizes the box, and seen is new in each round, so the second must
    // still have false.
    EXPECT_EQ(seen.restored, request == 0);
    // Every request builds a box of its own and frees it afterwards.
    QApplication::processEvents();
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    // Looks among the main window's children, and the loop below among all top-level widgets, so a
    // box left behind is found with or without a parent.
    EXPECT_TRUE(form->findChildren<TForm2*>().isEmpty());
    int boxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) boxes += qobject_cast<TForm2*>(top) != nullptr;
    EXPECT_EQ(boxes, 0);
    // The window manager hands the activation back to the main window.
    form->activateWindow();
    // The next round's Ctrl+A is a shortcut of the main window and needs it active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
