// SPDX-License-Identifier: MIT
#include "JsonStream.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace {

// Text that JSON takes as it is: printable ASCII without a quote or a backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  // Bytes from 0x7F up stay false, so text with any non-ASCII byte goes through the library's
  // writer.
  for (int c = 0x20; c <= 0x7E; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool PlainText(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xC3 would otherwise index before the
  // table.
  for (const char c : text)
    if (!kPlain[static_cast<unsigned char>(c)]) return false;
  return true;
}

constexpr std::string_view kBlanks = "                                                                ";

template <typename Integer>
void AppendNumber(std::string& out, Integer value) {
  // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20 characters,
  // so to_chars has room and its error code is not looked at.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void JsonStream::Indent(std::size_t levels) {
  const std::size_t blanks = 2 * (static_cast<std::size_t>(depth_) + levels);
  if (blanks <= kBlanks.size())
    out_.append(kBlanks.data(), blanks);
  else
    out_.append(blanks, ' ');
}

void JsonStream::BeforeValue() {
  // Key has already written the member's separator and indent, so the value stays on its line.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;  // the first value goes where the caller stands
  if (filled_.back())
    out_.append(",\n", 2);
  else
    out_ += '\n';
  filled_.back() = 1;
  Indent(filled_.size());
}

void JsonStream::Open(char bracket) {
  // Must come before the push, so that the enclosing container is marked as filled and not the new
  // one.
  BeforeValue();
  out_ += bracket;
  filled_.push_back(0);
}

void JsonStream::Close(char bracket) {
  const bool filled = filled_.back();
  // Popped before the indent is worked out, so that the closing bracket lines up with the line
  // that opened the container. An empty one gets no line break and reads [] or {}. A container
  // must be open here.
  filled_.pop_back();
  if (filled) {
    out_ += '\n';
    Indent(filled_.size());
  }
  out_ += bracket;
}

void JsonStream::Key(std::string_view key) {
  BeforeValue();
  out_ += '"';
  out_.append(key);
  out_.append("\": ", 3);
  afterKey_ = true;
}

void JsonStream::String(std::string_view text) {
  BeforeValue();
  AppendString(text);
}

void JsonStream::AppendString(std::string_view text) {
  if (PlainText(text)) {
    out_ += '"';
    out_.append(text);
    out_ += '"';
  } else {
    // Escapes and bytes that are not UTF-8 as the document's own writer has them.
    out_ += nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
}

void JsonStream::Number(std::int64_t value) {
  BeforeValue();
  AppendNumber(out_, value);
}

void JsonStream::Unsigned(std::uint64_t value) {
  BeforeValue();
  AppendNumber(out_, value);
}

void JsonStream::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonStream::Null() {
  BeforeValue();
  out_ += "null";
}
