// SPDX-License-Identifier: MIT
// The tool strip's pictures, drawn at the size and pixel density they are shown at, in the
// colours of the application's palette: the button text's colour for their lines (the disabled
// one for a disabled button), so that they stay clear on a dark palette and sharp at any scale.
#pragma once

#include <QIcon>

enum class TToolPicture {
  Ancestors,     // a small hierarchy of boxes
  FindType,      // a magnifying glass beside the letter T
  Binoculars,    // the description search
};

// The picture, designed on a square of `designSize` pixels (its only available size).
QIcon ToolPictureIcon(TToolPicture picture, int designSize);
