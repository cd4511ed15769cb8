// SPDX-License-Identifier: MIT
// View > Used By (Ctrl+U): the types of the shown library that use the shown type, as the
// describe tool's --used-by gives them, and the jump to one of them by Enter or a double-click.
#include "BrowserFixture.h"
#include "TypeUsers.h"

#include <QLabel>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

const std::string kGauges = KALEIDEX_FIXTURE_GAUGES;

class UsedByTest : public BrowserTest {
 protected:
  // Ctrl+U on the main window; the dialog, once there is one.
  void OpenUsedBy() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Press(Qt::Key_U, Qt::ControlModifier);
    usedBy = form->findChild<QDialog*>("UsedByDialog");
    uses = form->findChild<QListWidget*>("UsedByList");
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < uses->count(); ++i) lines.push_back(uses->item(i)->text().toStdString());
    return lines;
  }

  QDialog* usedBy = nullptr;
  QListWidget* uses = nullptr;
};

// Each library's answer, line by line as the tool gives it: user, how, member.
TEST_F(UsedByTest, ListsTheUsersOfTheShownTypeInEveryLibrary) {
  struct Case {
    const char* library;  // "class", "qt" or the gauges file
    const char* type;
    std::vector<std::string> lines;  // empty: checked against the Qt library's own answer
  };
  const Case cases[] = {
      {"class", "TFormBorderStyle", {"TBorderStyle: base", "TForm: property BorderStyle"}},
      {"class", "TCloseAction", {"TCloseEvent: parameter Action"}},
      {"class", "TApplication", {}},
      {"file", "Gauge", {"DialGauge: parent", "Gauge::Mode: scope", "Gauge::Option: scope", "Gauge::Options: scope"}},
      {"qt", "QAbstractButton", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string library = c.library;
    if (library == "class") Press(Qt::Key_1, Qt::ControlModifier);
    if (library == "qt") Press(Qt::Key_2, Qt::ControlModifier);
    if (library == "file") form->OpenLibraryFile(QString::fromStdString(kGauges));
    ClickType(c.type);
    OpenUsedBy();
    ASSERT_TRUE(usedBy && usedBy->isVisible());
    EXPECT_EQ(usedBy->windowTitle().toStdString(), std::string("Used By ") + c.type);
    if (library == "qt") {
      const std::vector<TypeUse> expected = TypeUses(WindowLibrary("qt").Entries(), c.type);
      EXPECT_EQ(Lines().size(), expected.size());
      for (const char* line : {"QCheckBox: parent", "QPushButton: parent", "QButtonGroup: method buttonClicked"})
        EXPECT_NE(std::find(Lines().begin(), Lines().end(), line), Lines().end()) << line;
    } else {
      EXPECT_EQ(Lines(), c.lines);
    }
    if (c.lines.empty() && library == "class") {
      EXPECT_EQ(uses->count(), 0);
      EXPECT_EQ(usedBy->findChild<QLabel*>("UsedByTitle")->text().toStdString(), "No type uses TApplication.");
    }
    usedBy->close();
  }
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(errors.empty());
}

// Enter on a line, or a double-click, shows its type, also one that the filter hides; with no
// type shown, Used By only beeps.
TEST_F(UsedByTest, EnterOrADoubleClickJumpsToTheUser) {
  OpenUsedBy();
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(usedBy == nullptr || !usedBy->isVisible());

  ClickType("TFormBorderStyle");
  OpenUsedBy();
  ASSERT_TRUE(usedBy && uses);
  ASSERT_TRUE(QTest::qWaitForWindowActive(usedBy));
  QTest::keyClick(uses, Qt::Key_Down);
  QTest::keyClick(uses, Qt::Key_Return);
  EXPECT_FALSE(usedBy->isVisible());
  EXPECT_EQ(Shown(), "TForm");
  EXPECT_EQ(History(), (QStringList{"TForm", "TFormBorderStyle"}));

  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  Press(Qt::Key_L, Qt::ControlModifier);
  QTest::keyClicks(form->TypeFilter, "Border");
  ClickType("TFormBorderStyle");
  OpenUsedBy();
  ASSERT_TRUE(usedBy->isVisible());
  ASSERT_EQ(Lines().size(), 2u);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(usedBy));
  uses->doItemsLayout();
  // The press of a double-click's first click, then the double-click itself.
  const QPoint line = uses->visualItemRect(uses->item(1)).center();
  QTest::mouseClick(uses->viewport(), Qt::LeftButton, {}, line);
  QTest::mouseDClick(uses->viewport(), Qt::LeftButton, {}, line);
  EXPECT_EQ(Shown().toStdString(), "TForm");
  EXPECT_EQ(form->TypeFilter->text().toStdString(), "");
  EXPECT_FALSE(usedBy->isVisible());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
