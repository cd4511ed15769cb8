// SPDX-License-Identifier: MIT
#include "MessageBoxNotices.h"

#include "Notices.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

void InstallMessageBoxNotices() {
  SetMessageHook([](std::string_view text) {
    // This call runs its own event loop, so ShowMessage returns only after the user has closed the
    // box.
    QMessageBox::information(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                             QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  });
}
