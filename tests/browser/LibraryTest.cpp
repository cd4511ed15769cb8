// SPDX-License-Identifier: MIT
// The Library menu: switching the type list between the class library and Qt's meta-objects,
// and the list, search, navigation and history working within the library shown.
#include "BrowserFixture.h"


#include <QMenu>
#include <QMenuBar>

namespace {

// Drives the window between its class library and its Qt library with Ctrl+1 and Ctrl+2 and checks
// what a switch replaces, clears and leaves usable. The fixture looks up the two menu actions
// before each test, and SwitchTo presses the shortcuts. A window starts on the class library, so a
// test about Qt's types switches first. The expected Qt names and texts are taken from the
// library's own entries, so they follow the Qt in use.
class LibraryTest : public SearchFixture {
 protected:
  // The base's SetUp runs first because the lookups go through form. A failed assertion here keeps
  // the test body from running, so no test meets a null action.
  void SetUp() override {
    SearchFixture::SetUp();
    classLibrary = form->findChild<QAction*>("ClassLibrary1");
    qtLibrary = form->findChild<QAction*>("QtLibrary1");
    ASSERT_TRUE(classLibrary && qtLibrary);
  }

  QStringList ListNames() const {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << NameAt(i);
    return names;
  }

  // Keeps the order of the entries: compared with ListNames, it checks the rows' order as well as
  // their names.
  static QStringList QtNames() {
    QStringList names;
    for (const CatalogEntry& entry : WindowLibrary("qt").Entries())
      names << QString::fromLatin1(entry.Name.data(), static_cast<qsizetype>(entry.Name.size()));
    return names;
  }

  // The main window is activated first because a test may have left the search dialog open, and
  // the shortcuts belong to the main window's menu.
  void SwitchTo(bool qt) {
    ActivateMainWindow();
    Press(qt ? Qt::Key_2 : Qt::Key_1, Qt::ControlModifier);
  }

  QAction* classLibrary = nullptr;
  QAction* qtLibrary = nullptr;
};

TEST_F(LibraryTest, MenuFollowsSearchWithTwoExclusiveItemsAndTheClassLibraryChecked) {
  const QList<QAction*> menus = form->findChild<QMenuBar*>("MainMenu1")->actions();
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[1]->text(), "&Search");
  EXPECT_EQ(menus[2]->text(), "&View");
  EXPECT_EQ(menus[3]->text(), "&Library");
  const QList<QAction*> items = menus[3]->menu()->actions();
  ASSERT_EQ(items.size(), 7);  // then a library file's item, a separator, Open Library and the comparison's two
  EXPECT_EQ(items[0], classLibrary);
  EXPECT_EQ(items[1], qtLibrary);
  EXPECT_EQ(classLibrary->text(), "&Class Library");
  EXPECT_EQ(qtLibrary->text(), QString("&Qt ") + QT_VERSION_STR);
  EXPECT_EQ(classLibrary->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
  EXPECT_EQ(qtLibrary->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
  EXPECT_TRUE(classLibrary->isChecked());
  EXPECT_FALSE(qtLibrary->isChecked());
  EXPECT_EQ(list->count(), 190);
}

TEST_F(LibraryTest, SwitchingFillsTheListAndStartsAfreshAndSwitchingBackRestoresTheClassLibrary) {
  // Noted before the first switch, to be compared after the way back.
  const QStringList classNames = ListNames();
  // Something shown, a history, and a search to repeat.
  OpenDialog(false);
  Type("memo");
  ClickFindNext();
  ASSERT_TRUE(findAgain->isEnabled());
  ClickType("TLabel");
  // The search's hit and the click make two entries; without them the empty history after the
  // switch would prove nothing.
  ASSERT_EQ(History().size(), 2);

  SwitchTo(true);
  EXPECT_TRUE(qtLibrary->isChecked());
  EXPECT_FALSE(classLibrary->isChecked());
  EXPECT_EQ(ListNames(), QtNames());
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(infoBox->title(), "Type Information:");
  EXPECT_TRUE(History().isEmpty());
  EXPECT_FALSE(findAgain->isEnabled());

  ClickType("QPushButton");
  EXPECT_EQ(infoBox->title(), "QPushButton");
  EXPECT_EQ(MemoText(), ExpectedMemoText("QPushButton", true, WindowLibrary("qt")));
  EXPECT_EQ(History(), QStringList{"QPushButton"});

  SwitchTo(false);
  EXPECT_TRUE(classLibrary->isChecked());
  EXPECT_EQ(ListNames(), classNames);
  EXPECT_TRUE(History().isEmpty());
  EXPECT_EQ(infoBox->title(), "Type Information:");
  ClickType("TButton");
  EXPECT_EQ(MemoText(), ExpectedMemoText("TButton", true));
  // The item already checked changes nothing.
  SwitchTo(false);
  EXPECT_EQ(Shown(), "TButton");
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryTest, SearchFindsWithinTheShownLibrary) {
  SwitchTo(true);
  OpenDialog(false);
  // Typed in small letters, it matches the mixed-case names; each repeat goes on from the last hit
  // to the next in the list.
  Type("sizepolicy");
  ClickFindNext();
  EXPECT_EQ(Shown(), "QSizePolicy");
  FindAgain();
  EXPECT_EQ(Shown(), "QSizePolicy::ControlType");  // the flags type under its enum's name
  FindAgain();
  EXPECT_EQ(Shown(), "QSizePolicy::ControlTypes");
  FindAgain();
  EXPECT_EQ(Shown(), "QSizePolicy::Policy");

  OpenDialog(false);
  Type("TStringGrid");  // a class-library name is no Qt type
  ClickFindNext();
  // The failed search gives the one beep; the count stays at 1 below because the next search
  // succeeds.
  EXPECT_EQ(beeps, 1);

  OpenDialog(true);
  Type("MinimumExpanding");
  ClickFindNext();
  EXPECT_EQ(Shown(), "QSizePolicy::Policy");
  EXPECT_EQ(memo->textCursor().selectedText(), "MinimumExpanding");
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryTest, DoubleClickJumpsToQualifiedNamesAndPointedToClasses) {
  SwitchTo(true);
  ClickType("QSizePolicy");
  // The name's first part takes offsets 0 to 10 and the colons 11 and 12, so 14 is the second
  // letter of the last part. The whole qualified name is still what gets shown.
  DoubleClickMemoAt(MemoPositionOf("QSizePolicy::Policy") + 14);  // on "Policy"
  EXPECT_EQ(Shown(), "QSizePolicy::Policy");
  EXPECT_EQ(infoBox->title(), "QSizePolicy::Policy");
  DoubleClickMemoAt(MemoPositionOf("Scope:") + 17);  // on the scope's name
  EXPECT_EQ(Shown(), "QSizePolicy");

  ClickType("QWidget");
  // Offset 2 is where the colons begin. Qt is a listed type too, yet the longer qualified name
  // wins.
  DoubleClickMemoAt(MemoPositionOf("Qt::FocusPolicy") + 2);
  EXPECT_EQ(Shown(), "Qt::FocusPolicy");
  // The type right after a method's parenthesis.
  ClickType("QWidget");
  // The method's name and its parenthesis take 17 characters, so offset 20 is the second colon of
  // the parameter's type.
  DoubleClickMemoAt(MemoPositionOf("updateMicroFocus(Qt::InputMethodQuery") + 20);
  EXPECT_EQ(Shown(), "Qt::InputMethodQuery");
  ClickType("QItemSelectionModel");
  DoubleClickMemoAt(MemoPositionOf("QAbstractItemModel* ") + 3);
  EXPECT_EQ(Shown(), "QAbstractItemModel");
  // A template's argument, the innermost listed name.
  ClickType("QFontDialog");
  // Offset 3 lies within QFlags itself, not within the argument that is shown.
  DoubleClickMemoAt(MemoPositionOf("QFlags<QFontDialog::FontDialogOption>") + 3);
  EXPECT_EQ(Shown(), "QFontDialog::FontDialogOption");
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryTest, ArrowKeysAndHistoryStayWithinTheShownLibrary) {
  SwitchTo(true);
  const QStringList names = QtNames();
  list->setFocus();
  // Nothing is selected after the switch, so Down shows the first type, and Up from there wraps
  // round to the last.
  Press(Qt::Key_Down);
  EXPECT_EQ(Shown(), names.front());
  Press(Qt::Key_Up);
  EXPECT_EQ(Shown(), names.back());
  ClickType("Qt");
  // The newest entry comes first, so Right steps to an older one and Left comes back.
  EXPECT_EQ(History(), (QStringList{"Qt", names.back(), names.front()}));
  Press(Qt::Key_Right);
  EXPECT_EQ(Shown(), names.back());
  Press(Qt::Key_Left);
  EXPECT_EQ(Shown(), "Qt");
  EXPECT_EQ(MemoText(), ExpectedMemoText("Qt", true, WindowLibrary("qt")));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
