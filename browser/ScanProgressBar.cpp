// SPDX-License-Identifier: MIT
#include "ScanProgressBar.h"

QString TScanProgressBar::text() const {
  if (stepping_ && !isTextVisible()) return {};
  return QProgressBar::text();
}
