// SPDX-License-Identifier: MIT
// The default beep, behind a hook so that tests count beeps instead of hearing them.
#pragma once

#include <functional>

using TBeepHook = std::function<void()>;

// Sounds the default beep through the installed hook; without one, QApplication::beep().
void MessageBeep();
// Installs `hook` (empty for the default) and returns the one installed before.
TBeepHook SetBeepHook(TBeepHook hook);
