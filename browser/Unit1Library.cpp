// SPDX-License-Identifier: MIT
// The Library menu: which library's types the list shows, and opening a Qt library file.
#include "Unit1.h"

#include "AlertLine.h"
#include "DescriptionLines.h"
#include "DescriptionMemo.h"
#include "Notices.h"
#include "QtInstallation.h"
#include "QtLibrary.h"
#include "QtLibraryFile.h"
#include "TypeListBox.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalBlocker>

#include <utility>

namespace {

QAction* NewLibraryItem(QObject* parent, const char* name, const QString& caption, QKeySequence shortcut) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  action->setCheckable(true);
  return action;
}

// A file name as a menu item's caption: an ampersand in it is no mnemonic.
QString MenuCaption(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(fileName)).replace('&', QLatin1String("&&"));
}

// Qt's file dialog writes its state (last folder, history, view) to the user's QtProject.conf
// whenever one closes. Led under /dev/null, where no file can be, that state is kept in memory
// for the run, and nothing is written to the home folder.
void KeepFileDialogStateInMemory() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace

void TForm1::createLibraryActions() {
  ClassLibrary1 = NewLibraryItem(this, "ClassLibrary1", "&Class Library", QKeySequence(Qt::CTRL | Qt::Key_1));
  QtLibrary1 = NewLibraryItem(this, "QtLibrary1", "&" + QString::fromStdString(QtLibraryTitle()),
                              QKeySequence(Qt::CTRL | Qt::Key_2));
  // Named by the file once one is opened; the name here is for screen readers only.
  FileLibrary1 = NewLibraryItem(this, "FileLibrary1", QStringLiteral("Library File"), QKeySequence(Qt::CTRL | Qt::Key_3));
  FileLibrary1->setVisible(false);
  FileLibrary1->setEnabled(false);
  Libraries = new QActionGroup(this);
  Libraries->setObjectName("Libraries");
  Libraries->setExclusive(true);
  for (QAction* library : {ClassLibrary1, QtLibrary1, FileLibrary1}) Libraries->addAction(library);
  ClassLibrary1->setChecked(true);
  OpenLibrary1 = new QAction(QStringLiteral("&Open Library…"), this);
  OpenLibrary1->setObjectName("OpenLibrary1");
  OpenLibrary1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
}

void TForm1::createLibraryMenu() {
  Library1 = MainMenu1->addMenu("&Library");
  Library1->setObjectName("Library1");
  Library1->addAction(ClassLibrary1);
  Library1->addAction(QtLibrary1);
  Library1->addAction(FileLibrary1);
  N2 = Library1->addSeparator();
  N2->setObjectName("N2");
  Library1->addAction(OpenLibrary1);
}

QAction* TForm1::LibraryItem(TTypeLibrary library) const {
  switch (library) {
    case TTypeLibrary::Qt: return QtLibrary1;
    case TTypeLibrary::File: return FileLibrary1;
    default: return ClassLibrary1;
  }
}

void TForm1::ShowLibrary(TTypeLibrary library) {
  if (library == TTypeLibrary::File && !file_) return;  // nothing opened yet
  const std::vector<CatalogEntry> entries = library == TTypeLibrary::File ? file_->Catalog() : LibraryEntries(library);
  library_ = library;
  LibraryItem(library)->setChecked(true);
  {
    // The other library starts unfiltered, with nothing selected.
    const QSignalBlocker blocker(ListBox1);
    const QSignalBlocker filterBlocker(TypeFilter);
    TypeFilter->clear();
    shownTypes_->SetFilterText(QString());
    selectedBeforeEmpty_ = QModelIndex();
    filterAlert_->Clear();
    if (!TypeFilter->hasFocus()) ShowTypeFilter(false);
    typeModel_->BeginFill();
    for (const CatalogEntry& entry : entries) RegisterType(entry.Name, entry.Record);
    typeModel_->EndFill();
  }
  // Laid out now: left to the list's next paint, the layout would change the scroll range
  // while painting and so paint the list a second time.
  ListBox1->doItemsLayout();
  StartTypesWidth();
  // A fresh start in the other library: nothing shown, no history, nothing to find again, no
  // word of the last search.
  Memo1->clear();
  InfoBox->setTitle("Type Information:");
  shownName_.clear();
  ComboBox1->clear();
  LineBuffer->clear();
  FindAgain1->setEnabled(false);
  searchAlert_->Clear();
  for (const std::string& notice : TakeLibraryNotices(library)) ShowMessage(notice);
}

void TForm1::ShowLibraryFile(std::shared_ptr<QtLibraryFile> file) {
  // The list still holds the old file's records until it is refilled below.
  const std::shared_ptr<QtLibraryFile> before = std::exchange(file_, std::move(file));
  FileLibrary1->setText(MenuCaption(file_->Title()));
  FileLibrary1->setEnabled(true);
  FileLibrary1->setVisible(true);
  ShowLibrary(TTypeLibrary::File);
  for (const std::string& notice : file_->Notices()) ShowMessage(notice);
}

void TForm1::OpenLibraryFile(const QString& path) {
  // What can fail, fails in opening, while the shown library still stands.
  ShowLibraryFile(QtLibraryFile::Open(QFile::encodeName(path).toStdString()));
}

void TForm1::ClassLibrary1Click(QObject*) {
  if (library_ != TTypeLibrary::ClassLibrary) ShowLibrary(TTypeLibrary::ClassLibrary);
}

void TForm1::QtLibrary1Click(QObject*) {
  if (library_ != TTypeLibrary::Qt) ShowLibrary(TTypeLibrary::Qt);
}

void TForm1::FileLibrary1Click(QObject*) {
  if (library_ != TTypeLibrary::File) ShowLibrary(TTypeLibrary::File);
}

namespace {

// A file dialog that also takes a Qt installation's folder: accepting such a folder chooses it
// instead of going into it. Qt's own dialog, since a platform's cannot choose a file and a
// folder both.
class LibraryDialog final : public QFileDialog {
 public:
  explicit LibraryDialog(QWidget* parent)
      : QFileDialog(parent, QStringLiteral("Open Library"), QString(),
                    QStringLiteral("Qt libraries and plugins (*.so *.so.*);;All files (*)")) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir() &&
        QtInstallationAt(QFile::encodeName(chosen.front()).toStdString()))
      QDialog::accept();
    else
      QFileDialog::accept();
  }
};

}  // namespace

// The file or Qt installation picked is read, never loaded.
void TForm1::OpenLibrary1Click(QObject*) {
  KeepFileDialogStateInMemory();
  LibraryDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenLibraryFile(dialog.selectedFiles().front());
}
