// SPDX-License-Identifier: MIT
// What the desktop knows the program by: its name, its desktop entry and its icon.
#pragma once

// The desktop entry's id (its file is <id>.desktop) and the icon's name in the icon theme.
inline constexpr const char* kDesktopId = "org.kaleidex.Kaleidex";

// Registers the pictures of the browser library's resource, which a static library must do
// itself before any of them is shown. Registering again does no harm.
void LoadPictures();

// Sets the application name, the desktop entry and the icon of every window. Needs the
// application object.
void SetApplicationIdentity();
