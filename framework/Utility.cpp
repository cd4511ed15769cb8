/*
 * Pads text on the right with spaces up to a width, adding at most 255; text already that wide is
 * neither padded nor cut.
 */
#include "Utility.h"

#include <algorithm>

constexpr std::int32_t kMaxPadding = 255;

void AppendPadRight(std::string& out, std::string_view text, std::int32_t width) {
  out += text;
  const auto length = static_cast<std::int64_t>(text.size());
  if (length < width) out.append(static_cast<std::size_t>(std::min<std::int64_t>(width - length, kMaxPadding)), ' ');
}

std::string PadRight(std::string_view text, std::int32_t width) {
  std::string result;
  AppendPadRight(result, text, width);
  return result;
}
