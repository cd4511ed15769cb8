// SPDX-License-Identifier: MIT
// The frame of a dialog without title-bar buttons, and a modal one that will not stay minimized.
#include "DialogFrame.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DialogFrame, TitleAndBorderWithoutButtons) {
  QDialog dialog;
  MakeButtonlessDialog(&dialog);
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                        Qt::WindowContextHelpButtonHint));
}

// Minimized by the window system: a modal dialog comes back, one that is not modal stays down.
TEST(DialogFrame, OnlyAModalDialogComesBackWhenMinimized) {
  for (bool modal : {true, false}) {
    QDialog dialog;
    MakeButtonlessDialog(&dialog);
    if (modal) {
      dialog.open();
    } else {
      dialog.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.showMinimized();
    ASSERT_TRUE(dialog.isMinimized());
    const bool back = QTest::qWaitFor([&] { return !dialog.isMinimized(); }, 500);
    EXPECT_EQ(back, modal) << (modal ? "modal" : "modeless");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.isModal(), modal);
  }
}

}  // namespace
