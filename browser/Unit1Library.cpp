// The Library menu: which library's types the list shows.
#include "Unit1.h"

#include "AlertLine.h"
#include "DescriptionLines.h"
#include "DescriptionMemo.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSignalBlocker>

void TForm1::ShowLibrary(TTypeLibrary library) {
  library_ = library;
  (library == TTypeLibrary::Qt ? QtLibrary1 : ClassLibrary1)->setChecked(true);
  {
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
  }
  for (const CatalogEntry& entry : LibraryEntries(library)) RegisterType(entry.Name, entry.Record);
  // A fresh start in the other library: nothing shown, no history, nothing to find again, no
  // word of the last search.
  Memo1->clear();
  InfoBox->setTitle("Type Information:");
  ComboBox1->clear();
  LineBuffer->clear();
  FindAgain1->setEnabled(false);
  searchAlert_->Clear();
}

void TForm1::ClassLibrary1Click(QObject*) {
  if (library_ != TTypeLibrary::ClassLibrary) ShowLibrary(TTypeLibrary::ClassLibrary);
}

void TForm1::QtLibrary1Click(QObject*) {
  if (library_ != TTypeLibrary::Qt) ShowLibrary(TTypeLibrary::Qt);
}
