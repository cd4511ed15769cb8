// SPDX-License-Identifier: MIT
#include "LineWriter.h"

#include <charconv>

namespace describer {

// Grows the line buffer and appends numbers in place. Grow at least doubles the capacity and
// copies the text before the old heap block is released; pointers into the old buffer are then
// stale.
void LineWriter::Grow(std::size_t count) {
  const std::size_t capacity = std::max(2 * capacity_, size_ + count);
  auto grown = std::make_unique<char[]>(capacity);
  std::memcpy(grown.get(), data_, size_);
  heap_ = std::move(grown);
  data_ = heap_.get();
  capacity_ = capacity;
}

void LineWriter::AppendDecimal(std::int64_t value) {
  // The longest 64-bit values take 20 characters, sign included.
  char* at = Room(24);
  size_ = static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - data_);
}

void LineWriter::AppendWideDecimal(std::uint64_t bits, bool isUnsigned) {
  char* at = Room(24);
  const auto result =
      isUnsigned ? std::to_chars(at, at + 24, bits) : std::to_chars(at, at + 24, static_cast<std::int64_t>(bits));
  size_ = static_cast<std::size_t>(result.ptr - data_);
}

}  // namespace describer
