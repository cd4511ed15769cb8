// SPDX-License-Identifier: MIT
// The application object, made where a display may be missing: Qt ends a program that finds no
// display it can open with an abort and a page of advice, where a user needs one line.
#pragma once

class QApplication;

// The application object for these arguments (Qt takes its own options out of them). When Qt
// can open no display, the program ends here: one line on standard error, exit status 1. What Qt
// reports while it starts is held back until it has started, and dropped when it cannot.
QApplication* OpenDisplay(int& argc, char** argv);
