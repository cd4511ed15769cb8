// Procedures that run at program end, newest first: the framework registers its shut-down after
// the GUI library has registered its own, so the framework goes down first, also when the
// program ends through std::exit.
#pragma once

// The first registration installs one std::atexit handler; each registered procedure runs once.
void AtEndOfRun(void (*procedure)());
