// SPDX-License-Identifier: MIT
// A library added to the window's list of libraries: the Library menu and the start request
// reach it as they reach the built-in ones, and nothing in the window asks what kind it is.
#include "BrowserFixture.h"
#include "CommandLine.h"
#include "FakeLibrarySource.h"
#include "Notices.h"

#include <QMenu>

#include <memory>

namespace {

// Puts a third library, made of three known types, into the window's list for the length of each
// test, then reaches it by menu, by shortcut and by start arguments. The window is built from that
// list, so the library goes in before the base fixture's set-up and comes out after its tear-down.
// Messages are collected in the fixture instead of being shown, so a test can count them.
class FakeLibraryTest : public BrowserTest {
 protected:
  void SetUp() override {
    savedMessage_ = SetMessageHook([this](std::string_view text) { messages.emplace_back(text); });
    WindowLibraries().Add("shapes", shapes);  // before the window is made, as at start
    BrowserTest::SetUp();
  }
  // Undoes SetUp in reverse. The hook holds this fixture's address, so it must be replaced before
  // the fixture is destroyed.
  void TearDown() override {
    BrowserTest::TearDown();
    WindowLibraries().Remove("shapes");
    SetMessageHook(savedMessage_);
  }

  QStringList ListNames() const {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << NameAt(i);
    return names;
  }

  // The fixture keeps its own reference, so tests can compare addresses. The entries are
  // deliberately unsorted: the list must show TBrushStyle, TPen, TShape.
  std::shared_ptr<FakeLibrarySource> shapes = std::make_shared<FakeLibrarySource>(
      "Shapes & Pens", std::vector<CatalogEntry>{{"TShape", TypeInfoOf("TShape")}, {"TPen", TypeInfoOf("TPen")},
                                                 {"TBrushStyle", TypeInfoOf("TBrushStyle")}},
      std::vector<std::string>{"one module left out"});
  std::vector<std::string> messages;

 private:
  TMessageHook savedMessage_;
};

TEST_F(FakeLibraryTest, TheMenuOffersItAfterTheBuiltInLibrariesAndShowsItsTypes) {
  QStringList items;
  for (const QAction* action : form->findChild<QMenu*>("Library1")->actions()) items << action->objectName();
  EXPECT_EQ(items, (QStringList{"ClassLibrary1", "QtLibrary1", "ShapesLibrary1", "FileLibrary1", "N2", "OpenLibrary1",
                                  "CompareWith1", "CloseComparison1"}));
  auto* item = form->findChild<QAction*>("ShapesLibrary1");
  ASSERT_NE(item, nullptr);
  // Qt reads a single & as a mnemonic marker, so the title's own & is doubled; the leading one
  // makes S the mnemonic.
  EXPECT_EQ(item->text(), "&Shapes && Pens");
  // Shortcuts follow menu position: the added library takes Ctrl+3 and the file library comes
  // after it with Ctrl+4.
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
  EXPECT_EQ(form->findChild<QAction*>("FileLibrary1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_4));

  Press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(&form->ShownLibrary(), shapes.get());
  EXPECT_EQ(ListNames(), (QStringList{"TBrushStyle", "TPen", "TShape"}));
  EXPECT_EQ(messages, std::vector<std::string>{"one module left out"});
  ClickType("TPen");
  EXPECT_EQ(MemoText(), ExpectedMemoText("TPen", true));
  Press(Qt::Key_1, Qt::ControlModifier);
  Press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(messages.size(), 1u);  // told once
  EXPECT_TRUE(errors.empty());
}

TEST_F(FakeLibraryTest, TheStartRequestChoosesItByItsWordAndLooksTheNameUpInIt) {
  // Both words differ in case from the registered ones, so this also covers matching "SHAPES" to
  // "shapes" and "tpen" to TPen.
  StartRequest request = ParseStartArguments({"kaleidex", "--library", "SHAPES", "tpen"});
  ASSERT_FALSE(request.ExitStatus);
  EXPECT_EQ(request.Library.get(), shapes.get());
  ShowStartType(*form, request);
  EXPECT_TRUE(form->findChild<QAction*>("ShapesLibrary1")->isChecked());
  EXPECT_EQ(ListNames(), (QStringList{"TBrushStyle", "TPen", "TShape"}));
  EXPECT_EQ(Shown(), "TPen");
  EXPECT_EQ(MemoText(), ExpectedMemoText("TPen", true));

  // TButton exists in the class library, so the error shows that the lookup stays within the
  // chosen library.
  request = ParseStartArguments({"kaleidex", "--library", "shapes", "TButton"});
  EXPECT_EQ(request.ExitStatus, 2);
  EXPECT_EQ(request.Error, "kaleidex: no type named 'TButton'\nTry 'kaleidex --help'.\n");
}

}  // namespace
