// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

#include <limits>

void DeclareSystemUnit(TypeInfoBuilder& b) {
  constexpr auto kMinInt = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMaxInt = std::numeric_limits<std::int32_t>::max();

  b.Enumeration("Boolean", "(False, True)");
  b.Ordinal("Byte", tkInteger, otUByte, 0, 255);
  b.Ordinal("Word", tkInteger, otUWord, 0, 65535);
  b.Ordinal("Integer", tkInteger, otSLong, kMinInt, kMaxInt);
  b.Ordinal("Longint", tkInteger, otSLong, kMinInt, kMaxInt);
  // The unsigned 32-bit type shows through a signed range of the same storage.
  b.Ordinal("Cardinal", tkInteger, otSLong, 0, kMaxInt);
  b.Ordinal("Char", tkChar, otUByte, 0, 255);
  b.Plain("string", tkLString);

  b.Class("TObject", "", "System");

  // SysUtils. Message and HelpContext are public, so nothing is published.
  b.Class("Exception", "TObject", "SysUtils");
}
