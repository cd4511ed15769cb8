// SPDX-License-Identifier: MIT
// The describer's one line buffer: each line is formatted into the same bytes, which every line
// of a description reuses, and handed to the caller's sink. Inline, with copies of short texts
// written out, since every line of every description passes through here.
#pragma once

#include "Describer.h"
#include "TextRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace describer {

class LineWriter {
 public:
  LineWriter(LineSink sink, void* context) : sink_(sink), context_(context) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Starts a line with FormatLabel's text: the indentation, then the label and ": " padded
  // to 16 characters.
  void Start(std::int32_t depth, std::string_view label) {
    const std::size_t indentation = Indentation(depth);
    const std::size_t field = std::max(label.size() + 2, kLabelWidth);
    size_ = 0;
    char* at = Blanks(indentation + field) + indentation;
    Copy(at, label);
    at[label.size()] = ':';
    size_ = indentation + field;
  }
  // Starts a line with the indentation alone.
  void StartIndented(std::int32_t depth) {
    size_ = 0;
    const std::size_t indentation = Indentation(depth);
    Blanks(indentation);
    size_ = indentation;
  }
  // Blanks until the text from `start` on is `width` characters long; none when it is longer.
  void PadFrom(std::size_t start, std::size_t width) {
    const std::size_t length = size_ - start;
    if (length >= width) return;
    const std::size_t count = std::min(width - length, kShortStringMax);
    Blanks(count);
    size_ += count;
  }
  void Append(std::string_view text) {
    Copy(Room(text.size()), text);
    size_ += text.size();
  }
  // A text that lies inside a block of records, such as a name read from a record. One up to a
  // block long is copied by one 16-byte move, which may read the block's spare bytes beyond it
  // and writes into the room the buffer keeps, instead of a choice among moves by its length.
  void AppendRecordText(std::string_view text) {
    const std::size_t n = text.size();
    char* to = Room(n);
    if (n - 1 < kBlock)
      std::memcpy(to, text.data(), kBlock);
    else if (n > kBlock)
      std::memcpy(to, text.data(), n);
    size_ += n;
  }
  void Append(char c) {
    *Room(1) = c;
    ++size_;
  }
  void AppendDecimal(std::int64_t value);
  // 64 stored bits in decimal, read unsigned or signed.
  void AppendWideDecimal(std::uint64_t bits, bool isUnsigned);
  // Drops what follows the first `size` characters of the line.
  void Cut(std::size_t size) {
    if (size < size_) size_ = size;
  }
  std::size_t Size() const { return size_; }
  std::string_view Text() const { return {data_, size_}; }

  // Hands the line to the sink.
  void Send() { sink_(context_, Text()); }
  // One whole line: Start, the value, Send.
  void Line(std::int32_t depth, std::string_view label, std::string_view value) {
    Start(depth, label);
    Append(value);
    Send();
  }
  void Line(std::int32_t depth, std::string_view label, std::int64_t value) {
    Start(depth, label);
    AppendDecimal(value);
    Send();
  }
  // The empty line that ends a description with a nested description.
  void SendBlank() { sink_(context_, {}); }

 private:
  static constexpr std::size_t kLabelWidth = 16;
  // Blanks are written in whole blocks of this size, which the buffer always has room for
  // beyond what it is asked for.
  static constexpr std::size_t kBlock = 16;
  static_assert(kBlock <= typeinfo::kBlockSpareBytes);

  static std::size_t Indentation(std::int32_t depth) {
    return depth > 0 ? std::min(2 * static_cast<std::size_t>(depth), kShortStringMax) : 0;
  }
  // Room for `count` more characters after the line's end, and a block more.
  char* Room(std::size_t count) {
    if (capacity_ - size_ < count + kBlock) Grow(count + kBlock);
    return data_ + size_;
  }
  void Grow(std::size_t count);
  // `count` blanks from the line's end on, which stays where it is.
  char* Blanks(std::size_t count) {
    char* at = Room(count);
    for (std::size_t i = 0; i < count; i += kBlock) std::memset(at + i, ' ', kBlock);
    return at;
  }
  // Copies `text` to `to`. A text up to a block long is copied by two overlapping moves, which
  // read and write nothing outside it, instead of a call.
  static void Copy(char* to, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 16) {
      std::memcpy(to, from, n);
    } else {
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
  }

  LineSink sink_;
  void* context_;
  // Every line of a real library fits the local buffer; a longer one moves to the heap.
  char local_[512];
  std::unique_ptr<char[]> heap_;
  char* data_ = local_;
  std::size_t capacity_ = sizeof local_;
  std::size_t size_ = 0;
};

}  // namespace describer
