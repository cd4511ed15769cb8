// SPDX-License-Identifier: MIT
#include "FindDialog.h"

#include "DialogFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Find"));
  setModal(false);
  QLabel* label = CreateControls();
  LayOut(label);
  ConnectControls();
  MakeFixedSizeDialog(this);
  ApplyOptionsToControls();
}

// The controls, each under its control name; the label of the search text is handed back.
QLabel* TFindDialog::CreateControls() {
  auto* label = new QLabel(tr("Fi&nd what:"), this);
  findWhat_ = new QLineEdit(this);
  findWhat_->setObjectName("FindWhat");
  findWhat_->setMaxLength(MaxFindTextLength);
  label->setBuddy(findWhat_);

  wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
  wholeWord_->setObjectName("WholeWord");
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  matchCase_->setObjectName("MatchCase");

  direction_ = new QGroupBox(tr("Direction"), this);
  direction_->setObjectName("Direction");
  up_ = new QRadioButton(tr("&Up"), direction_);
  up_->setObjectName("Up");
  down_ = new QRadioButton(tr("&Down"), direction_);
  down_->setObjectName("Down");
  auto* directionLayout = new QHBoxLayout(direction_);
  directionLayout->addWidget(up_);
  directionLayout->addWidget(down_);

  findNext_ = new QPushButton(tr("&Find Next"), this);
  findNext_->setObjectName("FindNext");
  findNext_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("Cancel");
  return label;
}

void TFindDialog::LayOut(QLabel* label) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(findWhat_, 0, 1, 1, 2);
  grid->addWidget(findNext_, 0, 3);
  auto* boxes = new QVBoxLayout;
  boxes->addWidget(wholeWord_);
  boxes->addWidget(matchCase_);
  boxes->addStretch();
  grid->addLayout(boxes, 1, 0, 2, 2);
  grid->addWidget(direction_, 1, 2, 2, 1);
  grid->addWidget(cancel_, 1, 3);
  grid->setRowStretch(2, 1);
}

void TFindDialog::ConnectControls() {
  connect(findNext_, &QPushButton::clicked, this, [this] { emit Find(); });
  connect(cancel_, &QPushButton::clicked, this, &TFindDialog::CloseDialog);
  connect(wholeWord_, &QCheckBox::toggled, this, [this](bool on) { options_.Set(frWholeWord, on); });
  connect(matchCase_, &QCheckBox::toggled, this, [this](bool on) { options_.Set(frMatchCase, on); });
  connect(down_, &QRadioButton::toggled, this, [this](bool on) { options_.Set(frDown, on); });
}

TFindOptions TFindDialog::Options() const { return options_; }

void TFindDialog::SetOptions(TFindOptions options) {
  options_ = options;
  ApplyOptionsToControls();
}

QString TFindDialog::FindText() const { return findWhat_->text(); }

void TFindDialog::SetFindText(const QString& text) { findWhat_->setText(text); }

void TFindDialog::SetLeft(int left) {
  left_ = left;
  if (isVisible()) move(left_, top_);
}

void TFindDialog::SetTop(int top) {
  top_ = top;
  if (isVisible()) move(left_, top_);
}

void TFindDialog::Execute() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  // The options are read when the dialog opens, as the hiding options say what it shows.
  ApplyOptionsToControls();
  ApplyHidingOptions();
  // It opens at its own size, whatever state the window system left it in.
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
  // The position is the frame's. Qt places the frame there only when the window's size is
  // settled before it is moved; a size that the layout settles while showing the window makes
  // the window system put the client area there instead.
  if (layout() != nullptr) layout()->activate();
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  move(left_, top_);
  show();
  raise();
  activateWindow();
  findWhat_->setFocus();
  findWhat_->selectAll();
}

void TFindDialog::CloseDialog() {
  if (isVisible()) close();
}

void TFindDialog::hideEvent(QHideEvent* event) {
  // Remember where the user left the window, so that it opens there again.
  left_ = pos().x();
  top_ = pos().y();
  QDialog::hideEvent(event);
}

void TFindDialog::ApplyOptionsToControls() {
  const TFindOptions options = options_;  // the controls' signals write back into options_
  wholeWord_->setChecked(options.Contains(frWholeWord));
  matchCase_->setChecked(options.Contains(frMatchCase));
  (options.Contains(frDown) ? down_ : up_)->setChecked(true);
  options_ = options;
}

// Applied as the dialog opens, not before: showing or hiding a control lays the dialog out,
// which a closed dialog would do for nothing, at the window's start-up among other times.
void TFindDialog::ApplyHidingOptions() {
  wholeWord_->setVisible(!options_.Contains(frHideWholeWord));
  direction_->setVisible(!options_.Contains(frHideUpDown));
}

