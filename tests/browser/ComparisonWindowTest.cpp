// SPDX-License-Identifier: MIT
// Library > Compare With… on the real window: two builds of one library, the list of changed
// types with their marks, the change lines before a description, the title, and the ways a
// comparison ends.
#include "BrowserFixture.h"
#include "ComparisonChoice.h"

#include <QIcon>
#include <QMenu>

#include <string>

namespace {

const QString kVersion1 = KALEIDEX_FIXTURE_VERSIONS_1;
const QString kVersion2 = KALEIDEX_FIXTURE_VERSIONS_2;
const QString kBuiltWith = QString(" (Qt 6.%1)").arg(QT_VERSION_MINOR);

class ComparisonWindowTest : public SearchFixture {
 protected:
  void SetUp() override {
    SearchFixture::SetUp();
    closeComparison = form->findChild<QAction*>("CloseComparison1");
    ASSERT_NE(closeComparison, nullptr);
    form->OpenLibraryFile(kVersion2);
  }

  // Ctrl+Shift+O, answered with `answer`.
  void CompareWith(const QString& answer) {
    ComparisonChoice::SetNextAnswer(answer);
    Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  }

  // The list's item of `name`, or an invalid index for none.
  QModelIndex Listed(const QString& name) const {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, -1,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.size() == 1 ? found.front() : QModelIndex();
  }

  QAction* closeComparison = nullptr;
};

TEST_F(ComparisonWindowTest, ListsTheChangedTypesMarkedByTheirChange) {
  CompareWith(kVersion1);
  EXPECT_EQ(form->windowTitle(), "Kaleidex - libkaleidex_versions_2.so" + kBuiltWith +
                                     " compared with libkaleidex_versions_1.so" + kBuiltWith);
  EXPECT_TRUE(closeComparison->isEnabled());
  EXPECT_FALSE(Listed("Unchanged").isValid());
  for (const auto& [name, mark] : {std::pair{"TypeAdded", "added"}, {"TypeRemoved", "removed"}, {"NotifyLost", "changed"},
                                   {"KeyValueChanged::Mode", "changed"}}) {
    const QModelIndex item = Listed(name);
    ASSERT_TRUE(item.isValid()) << name;
    EXPECT_EQ(item.data(Qt::ToolTipRole).toString(), mark) << name;
    EXPECT_EQ(item.data(Qt::AccessibleDescriptionRole).toString(), mark) << name;
    EXPECT_FALSE(item.data(Qt::DecorationRole).value<QIcon>().isNull()) << name;
  }
  EXPECT_TRUE(NameAt(0) < NameAt(1));
}

TEST_F(ComparisonWindowTest, ShowsTheChangeLinesBeforeTheDescription) {
  CompareWith(kVersion1);
  ClickType("NotifyLost");
  const QString shown = memo->toPlainText();
  // Each line as the memo shows every description line, after one blank.
  EXPECT_TRUE(shown.startsWith(" ~ Property value: notify valueChanged() -> no notify (incompatible)\n \n NotifyLost:"))
      << ::testing::PrintToString(shown.left(200).toStdString());
  EXPECT_TRUE(shown.contains("Property value:         int read-only, designable")) << shown.toStdString();
  // A removed type is described as the older build has it.
  ClickType("TypeRemoved");
  EXPECT_TRUE(memo->toPlainText().startsWith(" - Type: tkClass (incompatible)\n \n TypeRemoved:"));
  EXPECT_TRUE(memo->toPlainText().contains("UnitName:       libkaleidex_versions_1.so"));
  EXPECT_EQ(infoBox->title(), "TypeRemoved");
}

// The type search goes through the changed types, the description search through their change
// lines too; the history steps back through what was shown.
TEST_F(ComparisonWindowTest, SearchAndHistoryWorkWithinIt) {
  CompareWith(kVersion1);
  OpenDialog(true);
  Type("-> no notify");
  ClickFindNext();
  EXPECT_EQ(infoBox->title(), "NotifyLost");
  dialog->close();
  OpenDialog(false);
  Type("keyvalue");
  ClickFindNext();
  EXPECT_EQ(infoBox->title(), "KeyValueChanged::Mode");
  dialog->close();
  ActivateMainWindow();
  Press(Qt::Key_Right);
  EXPECT_EQ(infoBox->title(), "NotifyLost");
  EXPECT_TRUE(memo->toPlainText().startsWith(" ~ Property value: notify valueChanged() -> no notify"));
}

TEST_F(ComparisonWindowTest, EndsByCloseComparisonOrAnotherLibrary) {
  const int fileTypes = list->count();
  CompareWith(kVersion1);
  EXPECT_LT(list->count(), fileTypes);
  closeComparison->trigger();
  EXPECT_EQ(list->count(), fileTypes);
  EXPECT_EQ(form->windowTitle(), "Kaleidex");
  EXPECT_FALSE(closeComparison->isEnabled());
  ASSERT_TRUE(Listed("Unchanged").isValid());
  EXPECT_TRUE(Listed("Unchanged").data(Qt::DecorationRole).value<QIcon>().isNull());
  // The file's own item ends it too, though the file is the library compared.
  CompareWith(kVersion1);
  Press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(list->count(), fileTypes);
  EXPECT_EQ(form->windowTitle(), "Kaleidex");
  // One of the menu's libraries to compare with; a cancel changes nothing.
  CompareWith("Class Library");
  EXPECT_TRUE(form->windowTitle().endsWith(" compared with Class Library")) << form->windowTitle().toStdString();
  ASSERT_TRUE(Listed("TButton").isValid());
  EXPECT_EQ(Listed("TButton").data(Qt::ToolTipRole).toString(), "removed");
  const QString title = form->windowTitle();
  ComparisonChoice::SetNextAnswer(std::nullopt);
  Press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form->windowTitle(), title);
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(list->count(), 190);
  EXPECT_EQ(form->windowTitle(), "Kaleidex");
}

TEST_F(ComparisonWindowTest, AFileThatCannotBeShownLeavesTheShownLibrary) {
  const int fileTypes = list->count();
  CompareWith("/nonexistent/libnothing.so");
  EXPECT_EQ(list->count(), fileTypes);
  EXPECT_EQ(form->windowTitle(), "Kaleidex");
  EXPECT_FALSE(closeComparison->isEnabled());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("/nonexistent/libnothing.so"), std::string::npos) << errors.front();
}

}  // namespace
