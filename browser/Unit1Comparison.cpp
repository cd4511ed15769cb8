// SPDX-License-Identifier: MIT
// Library > Compare With…: the shown library against another, as a library of changed types.
#include "Unit1.h"

#include "ComparisonChoice.h"
#include "ComparisonSource.h"

#include <QAction>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

QString TitleText(const std::string& title) { return QFile::decodeName(QByteArray::fromStdString(title)); }

// The mark of a changed type in the list: its sign drawn as the item's icon, its word as the
// item's tool tip and for screen readers.
QIcon ChangeIcon(QChar sign, const QFont& font) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QString(sign));
  return QIcon(picture);
}

}  // namespace

void TForm1::CreateComparisonActions() {
  CompareWith1 = new QAction(QStringLiteral("Compare &With…"), this);
  CompareWith1->setObjectName("CompareWith1");
  CompareWith1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  CloseComparison1 = new QAction(QStringLiteral("Close &Comparison"), this);
  CloseComparison1->setObjectName("CloseComparison1");
  CloseComparison1->setEnabled(false);
}

std::shared_ptr<LibrarySource> TForm1::ShownSource() const {
  if (comparison_) return static_cast<ComparisonSource&>(*comparison_).Newer();
  for (const auto& [item, library] : libraryItems_)
    if (library.get() == library_) return library;
  return nullptr;
}

void TForm1::CompareWith(std::shared_ptr<LibrarySource> older) {
  // Built whole before anything changes: the shown library stands if it fails.
  auto comparison = std::make_shared<ComparisonSource>(std::move(older), ShownSource());
  const QString title = TitleText(comparison->Title());
  comparison_ = std::move(comparison);
  ShowLibrary(*comparison_);
  CloseComparison1->setEnabled(true);
  setWindowTitle("Kaleidex - " + title);
}

void TForm1::EndComparison() {
  if (!comparison_) return;
  comparison_.reset();
  CloseComparison1->setEnabled(false);
  setWindowTitle("Kaleidex");
}

void TForm1::MarkChangedItem(std::size_t index) {
  const std::string_view mark = library_->TypeMark(index);
  if (mark.empty()) return;
  const QString word = QString::fromLatin1(mark.data(), static_cast<qsizetype>(mark.size()));
  const QChar sign = mark == "added" ? u'+' : mark == "removed" ? u'-' : u'~';
  // Every type of a mark shows the one picture.
  QIcon& picture = changePictures_[sign];
  if (picture.isNull()) picture = ChangeIcon(sign, ListBox1->font());
  typeModel_->SetMark(library_->TypeName(index), word, picture);
}

void TForm1::CompareWith1Click(QObject*) {
  QStringList titles;
  std::vector<std::shared_ptr<LibrarySource>> listed;
  for (const auto& [item, library] : libraryItems_)
    if (library) {
      titles << TitleText(library->Title());
      listed.push_back(library);
    }
  const std::optional<QString> answer = ComparisonChoice::Ask(this, titles);
  if (!answer) return;
  const qsizetype picked = titles.indexOf(*answer);
  CompareWith(picked >= 0 ? listed[static_cast<std::size_t>(picked)]
                          : WindowLibraries().Open(LibraryChoice{{}, QFile::encodeName(*answer).toStdString()}));
}

void TForm1::CloseComparison1Click(QObject*) {
  if (comparison_) ShowLibrary(*static_cast<ComparisonSource&>(*comparison_).Newer());
}
