// SPDX-License-Identifier: MIT
// `kaleidex NAME`: the window starts with the named type shown, as a pick in the list shows it.
#include "BrowserFixture.h"
#include "CommandLine.h"

namespace {

using StartTypeTest = BrowserTest;

// Passes command lines through ParseStartArguments and hands the resulting request to
// ShowStartType with a window that already exists, then reads the outcome from the widgets.
// ExitStatus has to be empty before the request is used. The cases here share one window, so each
// name must replace the type shown by the case before it and move to the front of the history.
TEST_F(StartTypeTest, ShowsTheNamedTypeFoundIgnoringCase) {
  const struct {
    const char* Argument;
    const char* Shown;
  } cases[] = {{"tbutton", "TButton"}, {"STRING", "string"}, {"TWindowState", "TWindowState"}, {"word", "Word"}};
  for (const auto& c : cases) {
    const StartRequest request = ParseStartArguments({"kaleidex", c.Argument});
    ASSERT_FALSE(request.ExitStatus) << c.Argument;
    ShowStartType(*form, request);
    EXPECT_EQ(Shown(), c.Shown) << c.Argument;
    EXPECT_EQ(infoBox->title(), c.Shown);
    EXPECT_EQ(MemoText(), ExpectedMemoText(c.Shown, true)) << c.Argument;
    EXPECT_EQ(History().value(0), c.Shown);
  }
}

TEST_F(StartTypeTest, LibraryQtStartsOnQtWithOrWithoutAName) {
  StartRequest request = ParseStartArguments({"kaleidex", "--library", "qt", "qpushbutton"});
  ASSERT_FALSE(request.ExitStatus);
  ShowStartType(*form, request);
  EXPECT_TRUE(form->findChild<QAction*>("QtLibrary1")->isChecked());
  EXPECT_EQ(list->count(), static_cast<int>(WindowLibrary("qt").TypeCount()));
  EXPECT_EQ(Shown(), "QPushButton");
  EXPECT_EQ(infoBox->title(), "QPushButton");
  EXPECT_EQ(History(), QStringList{"QPushButton"});

  // The first window already shows a type, so the start without a name needs a new one. The old
  // list and memo go with their window and must be looked up again before NameAt and the checks
  // below use them.
  delete form;
  form = new TForm1;
  list = form->findChild<TTypeListBox*>("ListBox1");
  memo = form->findChild<TDescriptionMemo*>("Memo1");
  request = ParseStartArguments({"kaleidex", "--library", "qt"});
  ShowStartType(*form, request);
  EXPECT_EQ(NameAt(0).toStdString(), WindowLibrary("qt").TypeName(0));
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_EQ(memo->toPlainText(), "");
}

// The parser accepts a bare program name, and the request it returns must leave the selection at
// -1.
TEST_F(StartTypeTest, NoNameShowsNothing) {
  const StartRequest request = ParseStartArguments({"kaleidex"});
  ASSERT_FALSE(request.ExitStatus);
  ShowStartType(*form, request);
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_EQ(memo->toPlainText(), "");
}

}  // namespace

#include "ApplicationIdentity.h"

#include <QIcon>
#include <QImage>

namespace {

// The icon is drawn from its SVG picture, which needs Qt's SVG plugin at run time.
TEST_F(StartTypeTest, EveryWindowCarriesTheProgramsIcon) {
  SetApplicationIdentity();
  EXPECT_EQ(QGuiApplication::desktopFileName(), kDesktopId);
  EXPECT_EQ(QGuiApplication::applicationName(), "Kaleidex");
  const QIcon icon = form->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(QSize(64, 64)).toImage();
  // Must hold before the pixel reads below, which need coordinates inside the image.
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);      // the tile's rounded corner
  EXPECT_EQ(qAlpha(image.pixel(32, 10)), 255);  // a facet
}

}  // namespace
