// SPDX-License-Identifier: MIT
#include "NameCut.h"

// Tries three results in turn: the whole name, a shortened scope before an intact last part, then
// a cut through the middle.
QString NameCut(const QFontMetrics& metrics, const QString& name, int width) {
  if (metrics.horizontalAdvance(name) <= width) return name;
  const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
  if (scope > 0) {
    const QString last = name.mid(scope);
    const int room = width - metrics.horizontalAdvance(last);
    // The scope's place must hold at least the ellipsis.
    if (room >= metrics.horizontalAdvance(QChar(0x2026)))
      return metrics.elidedText(name.left(scope), Qt::ElideRight, room) + last;
  }
  return metrics.elidedText(name, Qt::ElideMiddle, width);
}
