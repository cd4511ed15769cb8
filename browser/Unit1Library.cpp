// SPDX-License-Identifier: MIT
// The Library menu: which library's types the list shows, and opening a Qt library file.
#include "Unit1.h"

#include "AlertLine.h"
#include "DescriptionLines.h"
#include "DescriptionMemo.h"
#include "Notices.h"
#include "QtInstallation.h"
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

QAction* NewLibraryItem(QObject* parent, const QString& name, const QString& caption, QKeySequence shortcut) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  action->setCheckable(true);
  return action;
}

// Ctrl+1 for the first library item, Ctrl+2 for the next, up to Ctrl+9.
QKeySequence LibraryShortcut(std::size_t place) {
  return place < 9 ? QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(place))) : QKeySequence();
}

// The item of the library listed under `word`: "class" is ClassLibrary1, "qt" QtLibrary1.
QString LibraryItemName(const std::string& word) {
  QString name = QString::fromStdString(word).toLower();
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name + QStringLiteral("Library1");
}

// A title as a menu item's caption: an ampersand in it is no mnemonic.
QString MenuCaption(const std::string& title) {
  return QFile::decodeName(QByteArray::fromStdString(title)).replace('&', QLatin1String("&&"));
}

// Qt's file dialog writes its state (last folder, history, view) to the user's QtProject.conf
// whenever one closes. Led under /dev/null, where no file can be, that state is kept in memory
// for the run, and nothing is written to the home folder.
void KeepFileDialogStateInMemory() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace

void TForm1::CreateLibraryActions() {
  Libraries = new QActionGroup(this);
  Libraries->setObjectName("Libraries");
  Libraries->setExclusive(true);
  for (const ListedLibrary& listed : WindowLibraries().Listed()) {
    if (!listed.Source) continue;
    QAction* item = NewLibraryItem(this, LibraryItemName(listed.Word), "&" + MenuCaption(listed.Source->Title()),
                                   LibraryShortcut(libraryItems_.size()));
    libraryItems_.emplace_back(item, listed.Source);
  }
  // Named by the file once one is opened; the name here is for screen readers only.
  FileLibrary1 = NewLibraryItem(this, "FileLibrary1", QStringLiteral("Library File"), LibraryShortcut(libraryItems_.size()));
  FileLibrary1->setVisible(false);
  FileLibrary1->setEnabled(false);
  libraryItems_.emplace_back(FileLibrary1, nullptr);
  for (const auto& [item, library] : libraryItems_) Libraries->addAction(item);
  library_ = libraryItems_.front().second.get();
  libraryItems_.front().first->setChecked(true);
  OpenLibrary1 = new QAction(QStringLiteral("&Open Library…"), this);
  OpenLibrary1->setObjectName("OpenLibrary1");
  OpenLibrary1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  CreateComparisonActions();
}

void TForm1::CreateLibraryMenu() {
  Library1 = MainMenu1->addMenu("&Library");
  Library1->setObjectName("Library1");
  for (const auto& [item, library] : libraryItems_) Library1->addAction(item);
  N2 = Library1->addSeparator();
  N2->setObjectName("N2");
  Library1->addAction(OpenLibrary1);
  Library1->addAction(CompareWith1);
  Library1->addAction(CloseComparison1);
}

QAction* TForm1::LibraryItem(const LibrarySource& library) const {
  for (const auto& [item, listed] : libraryItems_)
    if (listed.get() == &library) return item;
  return nullptr;
}

void TForm1::ShowLibrary(LibrarySource& library) {
  if (&library != comparison_.get()) EndComparison();
  library_ = &library;
  if (QAction* item = LibraryItem(library)) item->setChecked(true);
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
    for (std::size_t i = 0, count = library.TypeCount(); i < count; ++i) {
      RegisterType(library.TypeName(i), library.TypeRecord(i));
      MarkChangedItem(i);
    }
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
  for (const std::string& notice : library.TakeNotices()) ShowMessage(notice);
}

void TForm1::ShowAnyLibrary(std::shared_ptr<LibrarySource> library) {
  if (LibraryItem(*library) != nullptr)
    ShowLibrary(*library);
  else
    ShowLibraryFile(std::move(library));
}

void TForm1::ShowLibraryFile(std::shared_ptr<LibrarySource> file) {
  // The list still holds the old file's records until it is refilled below.
  const std::shared_ptr<LibrarySource> before = std::exchange(file_, std::move(file));
  libraryItems_.back().second = file_;
  FileLibrary1->setText(MenuCaption(file_->Title()));
  FileLibrary1->setEnabled(true);
  FileLibrary1->setVisible(true);
  ShowLibrary(*file_);
}

void TForm1::OpenLibraryFile(const QString& path) {
  // What can fail, fails here, while the shown library still stands.
  ShowLibraryFile(WindowLibraries().Open(LibraryChoice{{}, QFile::encodeName(path).toStdString()}));
}

void TForm1::LibraryItemClick(QAction* item) {
  for (const auto& [listedItem, library] : libraryItems_)
    if (listedItem == item && library && library.get() != library_) ShowLibrary(*library);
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
