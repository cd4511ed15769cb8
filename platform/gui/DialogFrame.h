// A dialog window with a title and a border and no title-bar buttons (no menu, minimize,
// maximize or close button), on every window manager that honours the window's hints.
#pragma once

class QWidget;

// Gives `dialog` that frame: Qt's window flags, and under X11 also the decoration hint, which
// some window managers read instead. Window managers that draw their buttons whatever the hints
// say can still minimize it; a modal dialog minimized so comes back at once, so that it never
// vanishes while its owner waits for it.
void MakeButtonlessDialog(QWidget* dialog);
