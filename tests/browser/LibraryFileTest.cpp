// SPDX-License-Identifier: MIT
// A Qt library file in the window: opened with Ctrl+O and a file name typed into the dialog, the
// third checked item of the Library menu, switching, the jump to Qt's own classes, a bad file,
// and the start on a file from the command line.
#include "BrowserFixture.h"
#include "CommandLine.h"
#include "QtLibraryFile.h"
#include "QtPrefixFolder.h"
#include "TemporaryDirectory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

const std::string kGauges = KALEIDEX_FIXTURE_GAUGES;
const std::string kPlugin = KALEIDEX_FIXTURE_PLUGIN;
// A file library's title names the Qt it was built with: the fixtures are built with this one.
const QString kBuiltWith = QString(" (Qt 6.%1)").arg(QT_VERSION_MINOR);

class LibraryFileTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    classLibrary = form->findChild<QAction*>("ClassLibrary1");
    qtLibrary = form->findChild<QAction*>("QtLibrary1");
    fileLibrary = form->findChild<QAction*>("FileLibrary1");
    openLibrary = form->findChild<QAction*>("OpenLibrary1");
    ASSERT_TRUE(classLibrary && qtLibrary && fileLibrary && openLibrary);
  }

  // Ctrl+O, then the path typed into the file dialog's name field and Return, as a user does.
  void OpenWithDialog(const std::string& path) {
    QString title;
    int ticksSinceTyped = 0;
    QTimer typist;
    typist.setInterval(10);
    QObject::connect(&typist, &QTimer::timeout, [&] {
      auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (fileDialog == nullptr) return;
      if (!title.isEmpty()) {
        // Still open long after Return: fail rather than wait for ever.
        if (++ticksSinceTyped == 300) {
          ADD_FAILURE() << "the dialog did not take " << path;
          fileDialog->reject();
        }
        return;
      }
      title = fileDialog->windowTitle();
      auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // The window manager's part: the new dialog becomes the active window.
      QApplication::setActiveWindow(fileDialog);
      QTest::mouseClick(name, Qt::LeftButton);
      QTest::keyClicks(name, QString::fromStdString(path));
      // The name field's completion list takes the first Return; Escape closes it alone.
      if (name->completer() != nullptr && name->completer()->popup()->isVisible())
        QTest::keyClick(name->completer()->popup(), Qt::Key_Escape);
      QTest::keyClick(name, Qt::Key_Return);
    });
    typist.start();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(title, "Open Library");
  }

  QStringList ListNames() const {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << NameAt(i);
    return names;
  }

  // The file's type list, from the file opened here.
  static QStringList FileNames(const std::string& path) {
    // The names are copied into QStrings while the file is still open. The path must be one that
    // opens, as the result is used unchecked.
    QStringList names;
    const std::unique_ptr<QtLibraryFile> file = QtLibraryFile::Open(path);
    for (const CatalogEntry& entry : file->Catalog())
      names << QString::fromLatin1(entry.Name.data(), static_cast<qsizetype>(entry.Name.size()));
    return names;
  }

  // What the memo shows for a type of the file, described from the file opened here.
  static std::string ExpectedFileMemoText(const std::string& path, const std::string& name) {
    // The file stays open until the description has been turned into text. The name must match
    // exactly, case included; an absent one fails the test and gives an empty text.
    const std::unique_ptr<QtLibraryFile> file = QtLibraryFile::Open(path);
    for (const CatalogEntry& entry : file->Catalog())
      if (entry.Name == name) return MemoTextOf(Describe(name, entry.Record, true));
    ADD_FAILURE() << "no " << name << " in " << path;
    return {};
  }

  QAction* classLibrary = nullptr;
  QAction* qtLibrary = nullptr;
  QAction* fileLibrary = nullptr;
  QAction* openLibrary = nullptr;
};

TEST_F(LibraryFileTest, TheLibraryMenuOpensAFileByTheDialogAsItsThirdCheckedItem) {
  const QList<QAction*> items = form->findChild<QMenu*>("Library1")->actions();
  ASSERT_EQ(items.size(), 7);
  EXPECT_EQ(items[2], fileLibrary);
  EXPECT_TRUE(items[3]->isSeparator());
  EXPECT_EQ(items[4], openLibrary);
  EXPECT_EQ(openLibrary->text(), "&Open Library…");
  EXPECT_EQ(openLibrary->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(fileLibrary->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
  EXPECT_FALSE(fileLibrary->isVisible());

  OpenWithDialog(kGauges);
  EXPECT_TRUE(fileLibrary->isVisible());
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_FALSE(classLibrary->isChecked());
  EXPECT_EQ(fileLibrary->text(), "libkaleidex_gauges.so" + kBuiltWith);
  EXPECT_EQ(ListNames(), FileNames(kGauges));
  for (const char* name : {"DialGauge", "Gauge", "Gauge::Mode", "Gauge::Options", "Gauges", "Gauges::Unit", "Reading"})
    EXPECT_TRUE(ListNames().contains(name)) << name;
  EXPECT_FALSE(ListNames().contains("HiddenGauge"));
  EXPECT_FALSE(ListNames().contains("QObject"));
  EXPECT_EQ(form->SelectedTypeIndex(), -1);
  EXPECT_EQ(infoBox->title(), "Type Information:");

  ClickType("Gauge");
  EXPECT_EQ(infoBox->title(), "Gauge");
  EXPECT_EQ(MemoText(), ExpectedFileMemoText(kGauges, "Gauge"));
  EXPECT_EQ(History(), QStringList{"Gauge"});

  // Switching works as between the other two.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_TRUE(classLibrary->isChecked());
  EXPECT_EQ(list->count(), 190);
  Press(Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(ListNames(), FileNames(kGauges));
  EXPECT_TRUE(History().isEmpty());
  EXPECT_TRUE(errors.empty());
}

// The dialog takes a Qt installation's folder as well as a file: here a prefix laid out as Qt's
// installer lays it out, holding this machine's Core, Gui and Widgets.
TEST_F(LibraryFileTest, TheDialogOpensAQtInstallationFolderAsTheThirdLibrary) {
  const TTemporaryDirectory prefix;
  LinkMachineQtInto(prefix);
  OpenWithDialog(prefix.Path());
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(fileLibrary->text(), QStringLiteral("Qt %1").arg(qVersion()));
  EXPECT_EQ(ListNames(), FileNames(prefix.Path()));
  EXPECT_TRUE(ListNames().contains("QPushButton"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryFileTest, OpeningAnotherFileReplacesTheFirst) {
  OpenWithDialog(kGauges);
  OpenWithDialog(kPlugin);
  EXPECT_EQ(fileLibrary->text(), "libkaleidex_gauge_plugin.so" + kBuiltWith);
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(ListNames(), FileNames(kPlugin));
  EXPECT_TRUE(ListNames().contains("GaugePlugin"));
  ClickType("GaugePlugin");
  EXPECT_EQ(MemoText(), ExpectedFileMemoText(kPlugin, "GaugePlugin"));
  EXPECT_EQ(form->findChild<QMenu*>("Library1")->actions().size(), 7);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryFileTest, ADoubleClickOnANameOnlyQtHasShowsItInTheQtLibrary) {
  OpenWithDialog(kGauges);
  ClickType("DialGauge");
  DoubleClickMemoAt(MemoPositionOf("Parent:         Gauge") + 17);  // the library's own class
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(Shown(), "Gauge");
  DoubleClickMemoAt(MemoPositionOf("Parent:         QObject") + 18);
  EXPECT_TRUE(qtLibrary->isChecked());
  EXPECT_EQ(Shown(), "QObject");
  EXPECT_EQ(MemoText(), ExpectedMemoText("QObject", true, WindowLibrary("qt")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryFileTest, AFileThatCannotBeShownGivesItsMessageAndTheShownLibraryStays) {
  const TTemporaryDirectory dir;
  const std::string notes = dir / "notes.so";
  WriteWholeFile(notes, "just words\n");
  OpenWithDialog(notes);
  EXPECT_EQ(errors, std::vector<std::string>{notes + ": not an ELF file"});
  EXPECT_TRUE(classLibrary->isChecked());
  EXPECT_EQ(list->count(), 190);
  EXPECT_FALSE(fileLibrary->isVisible());

  OpenWithDialog(kGauges);
  ClickType("Reading");
  OpenWithDialog(KALEIDEX_FIXTURE_NO_METAOBJECTS);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "no meta-objects are exported by " KALEIDEX_FIXTURE_NO_METAOBJECTS);
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(fileLibrary->text(), "libkaleidex_gauges.so" + kBuiltWith);
  EXPECT_EQ(Shown(), "Reading");
  EXPECT_EQ(History(), QStringList{"Reading"});
}

// A library whose load-time code leaves a file is opened, listed and described, and the file
// never appears.
TEST_F(LibraryFileTest, NothingOfAnOpenedFileRuns) {
  std::filesystem::remove(KALEIDEX_LOAD_MARK);
  OpenWithDialog(KALEIDEX_FIXTURE_LOAD_TIME_MARK);
  ClickType("Marked");
  EXPECT_EQ(Shown(), "Marked");
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(std::filesystem::exists(KALEIDEX_LOAD_MARK));
}

TEST_F(LibraryFileTest, TheCommandLineStartsOnAFileOrSaysWhyItCannot) {
  const StartRequest request = ParseStartArguments({"kaleidex", "--library", QString::fromStdString(kGauges), "gauge"});
  ASSERT_FALSE(request.ExitStatus) << request.Error.toStdString();
  ShowStartType(*form, request);
  EXPECT_TRUE(fileLibrary->isChecked());
  EXPECT_EQ(fileLibrary->text(), "libkaleidex_gauges.so" + kBuiltWith);
  EXPECT_EQ(Shown(), "Gauge");

  const struct {
    QStringList Arguments;
    int Status;
    QString Error;
  } cases[] = {
      {{"kaleidex", "--library", "./libnone.so"}, 1, "kaleidex: ./libnone.so: no such file\n"},
      // A name from outside cannot act on the terminal, nor split the line.
      {{"kaleidex", "--library", "./lib\x1b[2J\nnone.so"}, 1, "kaleidex: ./lib\\x1b[2J\\x0anone.so: no such file\n"},
      {{"kaleidex", "--library", QString::fromStdString(kGauges), "T\x1b[2J"}, 2,
       "kaleidex: no type named 'T\\x1b[2J'\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "--library", QString::fromStdString(kGauges), "TButton"}, 2, "kaleidex: no type named 'TButton'\nTry 'kaleidex --help'.\n"},
  };
  for (const auto& c : cases) {
    const StartRequest refused = ParseStartArguments(c.Arguments);
    EXPECT_EQ(refused.ExitStatus.value_or(-1), c.Status) << c.Arguments.join(' ').toStdString();
    EXPECT_EQ(refused.Error, c.Error);
  }
}

}  // namespace
