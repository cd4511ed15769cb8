// SPDX-License-Identifier: MIT
// Dialog frames on every window manager that honours the window's hints: the About box's title
// and border without title-bar buttons (no menu, minimize, maximize or close button), and the
// find dialog's frame that cannot be maximized.
#pragma once

class QWidget;

// Gives `dialog` that frame: Qt's window flags, and under X11 also the decoration hint, which
// some window managers read instead. Window managers that draw their buttons whatever the hints
// say can still minimize it; a modal dialog minimized so comes back at once, so that it never
// vanishes while its owner waits for it.
void MakeButtonlessDialog(QWidget* dialog);

// Gives `dialog` a frame with a title, a border and a close button, at the size its layout
// asks for: it cannot be maximized or resized. The same hints as above, with the close function
// and without maximize. Call it once the dialog has its layout.
void MakeFixedSizeDialog(QWidget* dialog);
