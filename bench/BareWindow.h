// SPDX-License-Identifier: MIT
// The baselines' window: the main window's widgets, at its size, with 190 list items and
// nothing behind them.
#pragma once

#include <QMainWindow>

#include <memory>

// Its four menus, its tool strip, and the two groups with the list and an edit that shows both
// scroll bars, as the memo does; each widget where the main window has its own.
std::unique_ptr<QMainWindow> BareWindow();
