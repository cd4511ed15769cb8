// SPDX-License-Identifier: MIT
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <exception>
#include <utility>

namespace {
TErrorReportHook& InstalledReport() {
  static TErrorReportHook hook;
  return hook;
}
}  // namespace

void ReportError(std::string_view message) {
  // An empty std::function tests false and leads to the message box.
  if (const TErrorReportHook& hook = InstalledReport()) {
    hook(message);
    return;
  }
  // The length goes along because a string_view need not end in a NUL.
  QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                        QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())));
}

void ReportCurrentException() {
  // The report itself must not throw out of a handler either.
  try {
    try {
      // Rethrows the exception being handled so that the clauses below can sort it by type; with
      // none being handled it would call std::terminate.
      throw;
    } catch (const std::exception& error) {
      ReportError(error.what());
    } catch (...) {
      ReportError("Unknown error.");
    }
  } catch (...) {
  }
}

TErrorReportHook SetErrorReportHook(TErrorReportHook hook) {
  return std::exchange(InstalledReport(), std::move(hook));
}
