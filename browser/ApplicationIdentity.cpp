// SPDX-License-Identifier: MIT
#include "ApplicationIdentity.h"

#include <QGuiApplication>
#include <QIcon>

void LoadPictures() { Q_INIT_RESOURCE(Pictures); }

void SetApplicationIdentity() {
  LoadPictures();
  // The program's title outside its windows. It is the application name, not a display name,
  // which the windowing system would append to every window title.
  QGuiApplication::setApplicationName("Kaleidex");
  QGuiApplication::setDesktopFileName(kDesktopId);
  QGuiApplication::setWindowIcon(QIcon(":/pictures/kaleidex.svg"));
}
