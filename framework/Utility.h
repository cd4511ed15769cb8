// Unit Utility: the framework's small helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// `text` followed by blanks up to `width`, adding at most 255; never shortens the text.
std::string PadRight(std::string_view text, std::int32_t width);
// The same, appended to `out`: the padding counts from where `text` starts in `out`.
void AppendPadRight(std::string& out, std::string_view text, std::int32_t width);
