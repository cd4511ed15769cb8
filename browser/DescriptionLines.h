// SPDX-License-Identifier: MIT
// The description text as the window keeps it, and its line-end rule: every line is followed by
// CR LF. The description search reads this 8-bit text directly; only what is shown becomes a
// QString.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

inline constexpr std::string_view kLineEnd = "\r\n";

// The lines of one description, each stored as the memo shows it: a blank in front, trailing
// blanks and control characters dropped, then CR LF. Its bytes are written once, without a
// fill first: every line of a description search passes through here.
class TDescriptionLines {
 public:
  // Inline, as the describer hands over every line of a description search through here.
  void Append(std::string_view line) {
    std::size_t end = line.size();
    while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    const std::size_t length = 1 + end + kLineEnd.size();
    if (capacity_ - size_ < length) Grow(length);
    char* const out = data_.get() + size_;
    out[0] = ' ';
    std::char_traits<char>::copy(out + 1, line.data(), end);  // the blank line has no data
    std::memcpy(out + 1 + end, kLineEnd.data(), kLineEnd.size());
    size_ += length;
  }
  void clear();

  // The text so far, valid until the next change.
  std::string_view Text() const { return {data_.get(), size_}; }
  // Hands a copy of the text over and leaves the buffer empty.
  std::string TakeText();

 private:
  void Grow(std::size_t count);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// `plain` (lines separated by LF, as a text widget gives them) with every LF as CR LF.
std::string WithLineEnds(std::string_view plain);
// Where `length` bytes at `offset` into WithLineEnds(plain) stand in `plain`: each CR before
// them and in them not counted.
struct PlainRange {
  int start;
  int length;
};
PlainRange PlainRangeOf(std::string_view withLineEnds, std::size_t offset, std::size_t length);
