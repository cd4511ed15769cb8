// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the drawing types: colour, font, pen and brush with their style enumerations, then the
// canvas and the image classes. TFont, TPen and TBrush share the parent TGraphicsObject, which
// publishes nothing, so each lists its own Color.
void DeclareGraphicsUnit(TypeInfoBuilder& b) {
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int, and
  // negating that literal would give a wider type.
  b.Ordinal("TColor", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  // A short string of at most 31 characters, so longer font names do not fit.
  b.ShortString("TFontName", 31);
  b.Enumeration("TFontPitch", "(fpDefault, fpVariable, fpFixed)");
  b.Enumeration("TFontStyle", "(fsBold, fsItalic, fsUnderline, fsStrikeOut)");
  // Each style is one bit by ordinal: [fsBold, fsUnderline] sets bits 0 and 2, which makes 5.
  b.Set("TFontStyles", "TFontStyle");
  b.Enumeration("TPenStyle", "(psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)");
  b.Enumeration("TPenMode",
                "(pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, "
                "pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)");
  b.Enumeration("TBrushStyle",
                "(bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)");

  b.Class("TGraphicsObject", "TPersistent", "Graphics");
  b.Class("TFont", "TGraphicsObject", "Graphics")
      .Publishes({"Color: TColor", "Height: Integer", "Name: TFontName", "Pitch: TFontPitch",
                  "Size: Integer", "Style: TFontStyles"});
  b.Class("TPen", "TGraphicsObject", "Graphics")
      .Publishes({"Color: TColor", "Mode: TPenMode", "Style: TPenStyle", "Width: Integer"});
  b.Class("TBrush", "TGraphicsObject", "Graphics")
      .Publishes({"Color: TColor", "Style: TBrushStyle"});

  // TCopyMode is a plain alias of Longint, so the property names Longint's record.
  b.Class("TCanvas", "TPersistent", "Graphics")
      .Publishes({"Brush: TBrush", "CopyMode: Longint", "Font: TFont", "Pen: TPen"});

  // Images keep their size and contents public: they are streamed through DefineProperties.
  b.Class("TGraphic", "TPersistent", "Graphics");
  // Descends from TPersistent, not TGraphic, so it is not itself one of the image kinds below.
  b.Class("TPicture", "TPersistent", "Graphics");
  b.Class("TMetafile", "TGraphic", "Graphics");
  b.Class("TBitmap", "TGraphic", "Graphics");
  b.Class("TIcon", "TGraphic", "Graphics");
}
