// SPDX-License-Identifier: MIT
#include "DescriptionLines.h"

#include <algorithm>

// Grows and empties the buffer that Append fills, and maps text and positions between LF and CR LF
// line ends. Clearing resets only the counters, so the next description reuses the memory.
void TDescriptionLines::Grow(std::size_t count) {
  // At least doubling keeps repeated appends cheap: a full buffer of 4096 that needs 10 more bytes
  // becomes 8192.
  const std::size_t capacity = std::max({2 * capacity_, size_ + count, std::size_t{4096}});
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  std::char_traits<char>::copy(grown.get(), data_.get(), size_);
  data_ = std::move(grown);
  capacity_ = capacity;
}

void TDescriptionLines::clear() {
  size_ = 0;
}

std::string TDescriptionLines::TakeText() {
  std::string text(Text());
  clear();
  return text;
}

std::string WithLineEnds(std::string_view plain) {
  std::string text;
  text.reserve(plain.size() + plain.size() / 8);
  for (char c : plain) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

namespace {

int PlainPosition(std::string_view withLineEnds, std::size_t offset) {
  int position = 0;
  for (std::size_t i = 0; i < offset && i < withLineEnds.size(); ++i)
    if (withLineEnds[i] != '\r') ++position;
  return position;
}

}  // namespace

PlainRange PlainRangeOf(std::string_view withLineEnds, std::size_t offset, std::size_t length) {
  const int start = PlainPosition(withLineEnds, offset);
  // In "a\r\nb", offset 3 and length 1 give start 2 and length 1.
  return {start, PlainPosition(withLineEnds, offset + length) - start};
}
