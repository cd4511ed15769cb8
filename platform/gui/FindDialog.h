// SPDX-License-Identifier: MIT
// Our stand-in for the class library's find dialog: a modeless window with a search text, a
// whole-word box, a match-case box and a direction choice. Text, options and the window's
// position persist while the program runs, also while the dialog is closed.
#pragma once

#include "TextRules.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum TFindOption : std::uint8_t { frDown, frHideUpDown, frHideWholeWord, frMatchCase, frWholeWord };

// A set of find options.
class TFindOptions {
 public:
  TFindOptions() = default;
  TFindOptions(std::initializer_list<TFindOption> options) {
    for (TFindOption option : options) Include(option);
  }
  bool Contains(TFindOption option) const { return (bits_ & Bit(option)) != 0; }
  void Include(TFindOption option) { bits_ |= Bit(option); }
  void Exclude(TFindOption option) { bits_ &= ~Bit(option); }
  void Set(TFindOption option, bool on) { on ? Include(option) : Exclude(option); }
  bool operator==(const TFindOptions&) const = default;

 private:
  static std::uint32_t Bit(TFindOption option) { return 1u << option; }
  std::uint32_t bits_ = 0;
};

class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  // The longest search text the field takes.
  static constexpr int MaxFindTextLength = static_cast<int>(kShortStringMax);

  explicit TFindDialog(QWidget* parent = nullptr);

  // The options as the user left them. The hiding options take effect when the dialog opens.
  TFindOptions Options() const;
  void SetOptions(TFindOptions options);

  QString FindText() const;
  void SetFindText(const QString& text);

  // Where the dialog's window opens next: the screen position of its frame's top left corner.
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left);
  void SetTop(int top);

  // Opens the dialog at its position, or brings it to the front when it is open already.
  void Execute();
  // Closes the dialog if it is open; it remembers where it was.
  void CloseDialog();

 signals:
  // The user asked for the next match.
  void Find();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* CreateControls();
  void LayOut(QLabel* label);
  void ConnectControls();
  void ApplyOptionsToControls();
  void ApplyHidingOptions();

  QLineEdit* findWhat_;
  QCheckBox* wholeWord_;
  QCheckBox* matchCase_;
  QGroupBox* direction_;
  QRadioButton* up_;
  QRadioButton* down_;
  QPushButton* findNext_;
  QPushButton* cancel_;
  TFindOptions options_;
  int left_ = 0;
  int top_ = 0;
};
