// The system's text rules: padding, the A-to-Z case rule and the short-string limit. Standard
// library only, so that every layer can share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest short string, and the most blanks one padding adds.
inline constexpr std::size_t kShortStringMax = 255;

// `count` blanks, at most 255; none when `count` is 0 or below.
void AppendBlanks(std::string& out, std::int64_t count);
// `text` followed by blanks up to `width`, adding at most 255; never shortens the text.
std::string PadRight(std::string_view text, std::int32_t width);
// The same, appended to `out`: the padding counts from where `text` starts in `out`.
void AppendPadRight(std::string& out, std::string_view text, std::int32_t width);

// The case rule: exactly the letters A to Z and a to z change, no locale is consulted.
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string UpperAscii(std::string text);
std::string LowerAscii(std::string text);
// Equal when the case of A to Z is ignored.
bool SameTextAscii(std::string_view a, std::string_view b);
// Negative, 0 or positive, comparing the bytes after mapping a to z to A to Z.
int CompareTextAscii(std::string_view a, std::string_view b);
// The first entry of `entries` equal to `text` ignoring case, by its position; `entries.size()`
// when there is none.
template <typename Range, typename Projection>
std::size_t FindTextAscii(const Range& entries, std::string_view text, Projection project) {
  std::size_t index = 0;
  for (const auto& entry : entries) {
    if (SameTextAscii(project(entry), text)) return index;
    ++index;
  }
  return index;
}
