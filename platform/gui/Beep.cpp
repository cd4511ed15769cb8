// SPDX-License-Identifier: MIT
#include "Beep.h"

#include <QApplication>

#include <utility>

namespace {
TBeepHook& InstalledBeep() {
  // Built on first call, so it exists however early a hook is installed.
  static TBeepHook hook;
  return hook;
}
}  // namespace

void MessageBeep() {
  // An empty function tests false, which selects the default beep.
  if (const TBeepHook& hook = InstalledBeep()) {
    hook();
  } else {
    QApplication::beep();
  }
}

// Returning the old hook lets a test put it back afterwards.
TBeepHook SetBeepHook(TBeepHook hook) { return std::exchange(InstalledBeep(), std::move(hook)); }
