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
    char* const end = PutBlanks(Room(indentation + field), indentation + field);
    Put(end - field, label)[0] = ':';
    Commit(end);
  }
  // Starts a line with the indentation alone.
  void StartIndented(std::int32_t depth) {
    const std::size_t indentation = Indentation(depth);
    size_ = 0;
    Commit(PutBlanks(Room(indentation), indentation));
  }
  void Append(std::string_view text) { Commit(Put(Room(text.size()), text)); }
  template <std::size_t N>
  void Append(const char (&text)[N]) {
    Commit(Put(Room(N - 1), text));
  }
  // A text that lies inside a block of records, such as a name read from a record.
  void AppendRecordText(std::string_view text) { Commit(PutRecordText(Room(text.size()), text)); }
  void Append(char c) { Commit(Put(Room(1), c)); }
  void AppendDecimal(std::int64_t value);
  // 64 stored bits in decimal, read unsigned or signed.
  void AppendWideDecimal(std::uint64_t bits, bool isUnsigned);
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

  // Writing through a pointer of the caller's, which the compiler keeps in a register: every
  // write through the line's own fields makes it read them again, as a character store may
  // change them. Reserve gives the line's end with room for `count` characters more (and a
  // block beyond), each Put writes at a pointer into that room and returns the end of what it
  // wrote, and Commit ends the line there.
  char* Reserve(std::size_t count) { return Room(count); }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_); }
  static char* Put(char* at, char c) {
    *at = c;
    return at + 1;
  }
  // A literal, copied by moves of its known length.
  template <std::size_t N>
  static char* Put(char* at, const char (&text)[N]) {
    std::memcpy(at, text, N - 1);
    return at + N - 1;
  }
  // A text up to a block long is copied by two overlapping moves, which read and write nothing
  // outside it, instead of a call.
  static char* Put(char* at, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
      std::memcpy(at, from, 8);
      std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(at, from, 4);
      std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 16) {
      std::memcpy(at, from, n);
    } else {
      for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
    }
    return at + n;
  }
  // A text that lies inside a block of records. One up to a block long is copied by one
  // 16-byte move, which may read the block's spare bytes beyond it and writes into the room
  // beyond, instead of a choice among moves by its length.
  static char* PutRecordText(char* at, std::string_view text) {
    const std::size_t n = text.size();
    if (n - 1 < kBlock)
      std::memcpy(at, text.data(), kBlock);
    else if (n > kBlock)
      std::memcpy(at, text.data(), n);
    return at + n;
  }
  // `count` blanks, written in whole blocks.
  static char* PutBlanks(char* at, std::size_t count) {
    for (std::size_t i = 0; i < count; i += kBlock) std::memset(at + i, ' ', kBlock);
    return at + count;
  }
  // Blanks from `end` until the text from `start` on is `width` characters long; none when it
  // is longer.
  static char* PadTo(const char* start, char* end, std::size_t width) {
    const std::size_t length = static_cast<std::size_t>(end - start);
    return length >= width ? end : PutBlanks(end, width - length);
  }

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
