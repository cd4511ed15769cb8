// SPDX-License-Identifier: MIT
#include "UsedByDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kUserRole = Qt::UserRole;  // QString: the type a line names

// The length goes along because a view need not end in a zero byte.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString UseLine(const TypeUse& use) {
  QString line = Latin1(use.User) + ": " + Latin1(use.How);
  // A use without a member gets no trailing blank: "TButton: property Font" against just the user
  // and the how.
  if (!use.Member.empty()) line += " " + Latin1(use.Member);
  return line;
}

TUsedByDialog::TUsedByDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("UsedByDialog");
  title_ = new QLabel(this);
  title_->setObjectName("UsedByTitle");
  uses_ = new QListWidget(this);
  uses_->setObjectName("UsedByList");
  // The "&" that ShowUses puts in the title becomes a shortcut that moves the focus to the list.
  title_->setBuddy(uses_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(uses_);
  resize(360, 300);
  // Enter and a double-click activate a line.
  connect(uses_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { emit TypeChosen(item->data(kUserRole).toString()); });
}

void TUsedByDialog::ShowUses(const QString& name, const std::vector<TypeUse>& uses) {
  setWindowTitle("Used By " + name);
  title_->setText(uses.empty() ? "No type uses " + name + "." : "&Types that use " + name + ":");
  // The dialog is kept between calls, so the lines of the previous type must go first.
  uses_->clear();
  for (const TypeUse& use : uses) {
    auto* item = new QListWidgetItem(UseLine(use), uses_);
    // The user's name is stored apart from the line's text, since TypeChosen must carry the name
    // alone.
    item->setData(kUserRole, Latin1(use.User));
  }
  if (uses_->count() > 0) uses_->setCurrentRow(0);
  show();
  raise();
  activateWindow();
  uses_->setFocus();
}
