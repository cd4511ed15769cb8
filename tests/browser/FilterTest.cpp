// SPDX-License-Identifier: MIT
// The filter over the type list: Ctrl+L, typing, Escape; what it leaves shown, the selection it
// keeps, the empty result, and the jumps and searches among what it shows.
#include "BrowserFixture.h"

#include <QAccessible>
#include <QLabel>

#include <algorithm>

namespace {

class FilterTest : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    filter = form->findChild<QLineEdit*>("TypeFilter");
    label = form->findChild<QLabel*>("TypeFilterLabel");
    alert = form->findChild<QLabel*>("FilterAlert");
    ASSERT_TRUE(filter && label && alert);
  }

  // Ctrl+L, then the text typed into the filter line, as a user types it.
  void Filter(const QString& text) {
    ActivateMainWindow();
    Press(Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, text);
  }

  std::vector<std::string> ListNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(NameAt(i).toStdString());
    return names;
  }

  // The names of the library's entries that contain `text`, ignoring case, in the list's order.
  static std::vector<std::string> NamesContaining(LibrarySource& library, const QString& text) {
    QStringList names;
    for (const CatalogEntry& entry : library.Entries()) {
      const QString name = QString::fromLatin1(entry.Name.data(), static_cast<qsizetype>(entry.Name.size()));
      if (entry.Record != nullptr && name.contains(text, Qt::CaseInsensitive)) names << name;
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    std::vector<std::string> sorted;
    for (const QString& name : names) sorted.push_back(name.toStdString());
    return sorted;
  }

  QLineEdit* filter = nullptr;
  QLabel* label = nullptr;
  QLabel* alert = nullptr;
};

// Typing narrows the list to the names that contain the text, whatever the case of its letters,
// in the list's order; one item is selected and shown throughout.
TEST_F(FilterTest, TypingLeavesTheNamesThatContainTheTextInEachLibrary) {
  struct Case {
    Qt::Key library;
    const char* text;
    std::vector<std::string> names;  // empty: every name of the library that contains the text
  };
  const Case cases[] = {
      {Qt::Key_1, "memo", {"TCustomMemo", "TCustomMemoryStream", "TMemo", "TMemoryStream"}},
      {Qt::Key_1, "STRING", {"string", "TStringGrid", "TStringList", "TStrings"}},
      {Qt::Key_1, "tCuStOmLiStB", {"TCustomListBox"}},
      {Qt::Key_1, "List", {"TCustomImageList", "TCustomListBox", "TImageList", "TList", "TListColumn",
                           "TStringList", "TTabList"}},
      {Qt::Key_2, "itemview", {}},
      {Qt::Key_2, "::", {}},
      {Qt::Key_2, "qPUSHb", {"QPushButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Press(c.library, Qt::ControlModifier);
    LibrarySource& library = WindowLibrary(c.library == Qt::Key_1 ? "class" : "qt");
    Filter(c.text);
    const std::vector<std::string> expected = c.names.empty() ? NamesContaining(library, c.text) : c.names;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ListNames(), expected);
    // The first name that the first character left is selected, and stays so while shown.
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(infoBox->title(), Shown());
    EXPECT_NE(std::find(expected.begin(), expected.end(), Shown().toStdString()), expected.end());
    EXPECT_TRUE(label->isVisible() && filter->isVisible());
    EXPECT_EQ(label->text(), "Filter:");
    Press(Qt::Key_Escape);
  }
  EXPECT_TRUE(errors.empty());
}

// The shown type stays selected while the filter shows it; once the filter hides it, the first
// name shown is selected and shown. Clearing the filter keeps what was selected last.
TEST_F(FilterTest, OneItemStaysSelectedAndShownWhileAnyIsShown) {
  ClickType("TMemo");
  Filter("mem");
  EXPECT_EQ(Shown(), "TMemo");
  EXPECT_EQ(History(), QStringList{"TMemo"});
  QTest::keyClicks(filter, "oryS");
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"TCustomMemoryStream", "TMemoryStream"}));
  EXPECT_EQ(Shown(), "TCustomMemoryStream");
  EXPECT_EQ(MemoText(), ExpectedMemoText("TCustomMemoryStream", true));
  EXPECT_EQ(History(), (QStringList{"TCustomMemoryStream", "TMemo"}));
  // Up and Down step among what is shown, with wrap-around.
  Press(Qt::Key_Down);
  EXPECT_EQ(Shown(), "TMemoryStream");
  Press(Qt::Key_Down);
  EXPECT_EQ(Shown(), "TCustomMemoryStream");
  Press(Qt::Key_Escape);
  EXPECT_EQ(list->count(), 190);
  EXPECT_EQ(Shown(), "TCustomMemoryStream");
  EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
  EXPECT_TRUE(errors.empty());
}

// A text that no name contains leaves the list empty, and the list's place says so, as an alert
// that a screen reader announces. A name shown again takes it away.
TEST_F(FilterTest, AnEmptyResultIsSaidInTheListsPlaceAndAnnounced) {
  ClickType("TMemo");
  EXPECT_FALSE(alert->isVisible());
  Filter("memoq");
  EXPECT_EQ(list->count(), 0);
  ASSERT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->text(), "No type name contains \"memoq\"");
  EXPECT_TRUE(list->geometry().contains(alert->geometry()));
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(alert);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->role(), QAccessible::AlertMessage);
  EXPECT_EQ(access->text(QAccessible::Name), alert->text());
  // The description stays as it was.
  EXPECT_EQ(infoBox->title(), "TMemo");
  EXPECT_EQ(MemoText(), ExpectedMemoText("TMemo", true));
  Press(Qt::Key_Down);
  EXPECT_EQ(infoBox->title(), "TMemo");
  QTest::keyClick(filter, Qt::Key_Backspace);
  EXPECT_FALSE(alert->isVisible());
  EXPECT_EQ(Shown(), "TMemo");
  EXPECT_TRUE(errors.empty());
}

// Escape in the filter line empties it and hides it; the list is whole and has the focus, and
// stands where it stood before.
TEST_F(FilterTest, EscapeClearsTheFilterAndTheListIsAsBefore) {
  const QRect before = list->geometry();
  EXPECT_FALSE(filter->isVisible());
  Filter("Button");
  EXPECT_LT(list->count(), 190);
  EXPECT_GT(list->geometry().top(), before.top());
  EXPECT_GE(list->geometry().top(), filter->geometry().bottom());
  const QString shown = Shown();
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(filter->text(), "");
  EXPECT_EQ(list->count(), 190);
  EXPECT_FALSE(filter->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(list->geometry(), before);
  EXPECT_EQ(Shown(), shown);
  // Ctrl+L and leaving the line empty shows the list as before too.
  Press(Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(filter->isVisible());
  QTest::mouseClick(memo->viewport(), Qt::LeftButton);
  EXPECT_FALSE(filter->isVisible());
  EXPECT_EQ(list->geometry(), before);
  EXPECT_TRUE(errors.empty());
}

// The history and the double-click jump reach a type that the filter hides: the filter is
// cleared and the type shown. The searches look only among what is shown.
TEST_F(FilterTest, AJumpToAHiddenTypeClearsTheFilterAndSearchesStayAmongTheShown) {
  ClickType("TButton");
  ClickType("TMemo");
  Filter("Memo");
  ASSERT_EQ(Shown(), "TMemo");
  Press(Qt::Key_Right);  // the older entry, TButton, which the filter hides
  EXPECT_EQ(Shown(), "TButton");
  EXPECT_EQ(filter->text(), "");
  EXPECT_EQ(list->count(), 190);

  Filter("Memo");
  ClickType("TMemo");
  DoubleClickMemoAt(MemoPositionOf("TCustomMemo") + 2);  // shown: the filter stays
  EXPECT_EQ(Shown(), "TCustomMemo");
  EXPECT_EQ(filter->text(), "Memo");
  DoubleClickMemoAt(MemoPositionOf("TCustomEdit") + 2);  // hidden
  EXPECT_EQ(Shown(), "TCustomEdit");
  EXPECT_EQ(filter->text(), "");

  Filter("Memo");
  ASSERT_EQ(Shown(), "TCustomMemo");
  OpenDialog(false);
  Type("Button");
  ClickFindNext();
  EXPECT_EQ(beeps, 1);
  Type("stream");
  ClickFindNext();
  EXPECT_EQ(Shown(), "TCustomMemoryStream");
  EXPECT_EQ(filter->text(), "Memo");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
