// SPDX-License-Identifier: MIT
// The description text as the window keeps it, and its line-end rule: every line is followed by
// CR LF. The description search reads this 8-bit text directly; only what is shown becomes a
// QString.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kLineEnd = "\r\n";

// The lines of one description, each stored as the memo shows it: a blank in front, trailing
// blanks and control characters dropped, then CR LF.
class TDescriptionLines {
 public:
  void Append(std::string_view line);
  bool isEmpty() const { return count_ == 0; }
  int size() const { return count_; }
  void clear();

  // Hands the text over and leaves the buffer empty.
  std::string TakeText();

 private:
  std::string text_;
  int count_ = 0;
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
