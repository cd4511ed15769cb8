// SPDX-License-Identifier: MIT
// The window's progress bar. At every step a QProgressBar builds a full style option (palette,
// font metrics, its text: a percentage in the locale's digits) to decide whether to repaint,
// even while its text is hidden and its updates are off. While a scan steps this bar, whose text
// is hidden, it reports no text, and with updates off it builds only what that decision reads.
#pragma once

#include <QProgressBar>

class TScanProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;
  // While stepping, the bar reports no text where it shows none. The window processes no
  // events during a scan, so nothing else asks for the text or a style option meanwhile.
  void SetStepping(bool stepping) { stepping_ = stepping; }
  QString text() const override;

 protected:
  void initStyleOption(QStyleOptionProgressBar* option) const override;

 private:
  bool stepping_ = false;
};
