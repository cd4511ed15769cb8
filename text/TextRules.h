// SPDX-License-Identifier: MIT
// The system's text rules: padding, the A-to-Z case rule and the short-string limit. Standard
// library only, so that every layer can share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest short string, and the most blanks one padding adds.
inline constexpr std::size_t kShortStringMax = 255;

// `count` blanks, at most 255; none when `count` is 0 or below. Inline: every description line
// is padded.
inline void AppendBlanks(std::string& out, std::int64_t count) {
  if (count > 0) out.append(static_cast<std::size_t>(count < std::int64_t{kShortStringMax} ? count : std::int64_t{kShortStringMax}), ' ');
}
// `text` followed by blanks up to `width`, adding at most 255; never shortens the text.
std::string PadRight(std::string_view text, std::int32_t width);
// The same, appended to `out`: the padding counts from where `text` starts in `out`.
inline void AppendPadRight(std::string& out, std::string_view text, std::int32_t width) {
  out += text;
  AppendBlanks(out, std::int64_t{width} - static_cast<std::int64_t>(text.size()));
}

// The case rule: exactly the letters A to Z and a to z change, no locale is consulted.
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string UpperAscii(std::string text);
std::string LowerAscii(std::string text);
// Equal when the case of A to Z is ignored. Inline: the records' builder looks each published
// name up along its class chain, and most names differ in length.
inline bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}
// Negative, 0 or positive, comparing the bytes after mapping a to z to A to Z. Inline: the
// property listing's order compares names at every step.
inline int CompareTextAscii(std::string_view a, std::string_view b) {
  const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < shorter; ++i) {
    if (a[i] == b[i]) continue;
    const auto ca = static_cast<unsigned char>(UpperAscii(a[i])), cb = static_cast<unsigned char>(UpperAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
// Where `name` goes in a list kept in the type-list order, A to Z ignoring case: behind every
// entry that compares equal or less, found by halving. `nameAt(i)` gives entry i's name, valid
// until the next call. The last entry is tried first, so that a list filled in its order costs
// one comparison per name.
template <typename NameAt>
std::size_t TypeListPlace(std::size_t count, std::string_view name, NameAt nameAt) {
  if (count == 0 || CompareTextAscii(nameAt(count - 1), name) <= 0) return count;
  std::size_t place = 0;
  for (std::size_t end = count; place < end;) {
    const std::size_t middle = place + (end - place) / 2;
    if (CompareTextAscii(nameAt(middle), name) <= 0)
      place = middle + 1;
    else
      end = middle;
  }
  return place;
}

// The first of `count` entries in the type-list order whose name does not compare less than
// `name`, found by halving; `count` when every one does. The first entry equal to `name`
// ignoring case, if there is one, is there.
template <typename NameAt>
std::size_t FirstNotBelow(std::size_t count, std::string_view name, NameAt nameAt) {
  std::size_t place = 0;
  for (std::size_t end = count; place < end;) {
    const std::size_t middle = place + (end - place) / 2;
    if (CompareTextAscii(nameAt(middle), name) < 0)
      place = middle + 1;
    else
      end = middle;
  }
  return place;
}

// The decimal number `text` starts with, and how many of its characters are digits: the
// version numbers of a library ("6.4.2", "Qt_6.5"). Reads at most 9 digits.
struct LeadingNumber {
  int Value = 0;
  std::size_t Digits = 0;
};
inline LeadingNumber ReadLeadingNumber(std::string_view text) {
  LeadingNumber number;
  while (number.Digits < text.size() && number.Digits < 9 && text[number.Digits] >= '0' && text[number.Digits] <= '9')
    number.Value = number.Value * 10 + (text[number.Digits++] - '0');
  return number;
}

// The first of `count` entries in the type-list order equal to `name` ignoring case, found by
// halving; `count` when there is none. The one look-up of a listed name.
template <typename NameAt>
std::size_t FindListedName(std::size_t count, std::string_view name, NameAt nameAt) {
  const std::size_t at = FirstNotBelow(count, name, nameAt);
  return at < count && SameTextAscii(nameAt(at), name) ? at : count;
}

// The first of `count` entries in any order (a history, say) equal to `text` ignoring case, by
// its position; `count` when there is none. `textAt(i)` gives entry i's text.
template <typename TextAt>
std::size_t FindTextAscii(std::size_t count, std::string_view text, TextAt textAt) {
  for (std::size_t i = 0; i < count; ++i)
    if (SameTextAscii(textAt(i), text)) return i;
  return count;
}
