// SPDX-License-Identifier: MIT
// The window's progress bar. A QProgressBar works out its text (a percentage, in the locale's
// digits) at every step, to decide whether to repaint, even while the text is hidden; while a
// scan steps this bar, whose text is hidden, it skips that and reports no text.
#pragma once

#include <QProgressBar>

class TScanProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;
  // While stepping, the bar reports no text where it shows none. The window processes no
  // events during a scan, so nothing else asks for the text meanwhile.
  void SetStepping(bool stepping) { stepping_ = stepping; }
  QString text() const override;

 private:
  bool stepping_ = false;
};
