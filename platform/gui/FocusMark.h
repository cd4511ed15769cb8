// SPDX-License-Identifier: MIT
// A focus mark that every style shows: a dotted rectangle just inside a control while it has
// the keyboard focus. Some styles show none on a list without a current item, or none beyond
// the default-button look on a push button that is the default.
#pragma once

class QWidget;

// Draws the mark `inset` pixels inside the edges of `control` while it has the focus.
void ShowFocusMark(QWidget* control, int inset);
