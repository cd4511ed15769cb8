// SPDX-License-Identifier: MIT
#include "DescriptionLines.h"

void TDescriptionLines::Append(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  // The blank, the text and the line end in one growth of the buffer.
  const std::size_t at = text_.size();
  text_.resize(at + 1 + end + kLineEnd.size());
  char* out = text_.data() + at;
  out[0] = ' ';
  std::char_traits<char>::copy(out + 1, line.data(), end);
  std::char_traits<char>::copy(out + 1 + end, kLineEnd.data(), kLineEnd.size());
  ++count_;
}

void TDescriptionLines::clear() {
  text_.clear();
  count_ = 0;
}

std::string TDescriptionLines::TakeText() {
  std::string text;
  text.reserve(text_.capacity());
  text.swap(text_);
  count_ = 0;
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
  return {start, PlainPosition(withLineEnds, offset + length) - start};
}
