/*
 * Registers the colour and font types that properties elsewhere, such as TControl's Color, name.
 */
#include "ClassLibraryUnits.h"

void DeclareGraphicsUnit(TypeInfoBuilder& b) {
  b.Ordinal("TColor", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  // Holds at most 31 characters.
  b.ShortString("TFontName", 31);
  b.Enumeration("TFontStyle", "(fsBold, fsItalic, fsUnderline, fsStrikeOut)");
  b.Set("TFontStyles", "TFontStyle");
}
