// SPDX-License-Identifier: MIT
#include "TextRules.h"

#include <algorithm>

// Builds the string forms of the rules on the inline ones: padding goes through AppendPadRight,
// case through the per-character overloads.
std::string PadRight(std::string_view text, std::int32_t width) {
  std::string result;
  AppendPadRight(result, text, width);
  return result;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerAscii(c);
  return text;
}

