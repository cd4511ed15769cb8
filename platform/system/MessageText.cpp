// SPDX-License-Identifier: MIT
#include "MessageText.h"

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  // The high half comes first: byte 0x1B becomes \x1b.
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// How many bytes of the control character that starts at `text[i]` there are: 2 for one of
// UTF-8's C1 controls, 1 for an ASCII control, 0 where none starts.
std::size_t ControlCharacterAt(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (byte != 0xC2 || i + 1 >= text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

}  // namespace

bool HoldsControlCharacters(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (ControlCharacterAt(text, i) != 0) return true;
  return false;
}

std::string EscapedControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t control = ControlCharacterAt(text, i);
    if (control == 0)
      out += text[i++];
    else
      for (const std::size_t end = i + control; i < end; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
  }
  return out;
}
