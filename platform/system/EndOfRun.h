// SPDX-License-Identifier: MIT
// Procedures that run at program end, newest first: the framework registers its shut-down after
// the GUI library has registered its own, so the framework goes down first, also when the
// program ends through std::exit.
#pragma once

// The first registration installs one std::atexit handler; each registered procedure runs once.
void AtEndOfRun(void (*procedure)());

// Ends the program with `status`: the procedures run first, while everything the run has built
// still stands, then std::exit. Through std::exit alone, what libraries build on first use
// after the first registration (their function-local statics) is destroyed before the
// procedures run, and a procedure that shuts such a library down would meet it freed.
[[noreturn]] void EndRun(int status);
