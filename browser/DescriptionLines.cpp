#include "DescriptionLines.h"

void TDescriptionLines::Append(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  text_ += ' ';
  text_ += line.substr(0, end);
  text_ += kLineEnd;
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

int PlainPosition(std::string_view withLineEnds, std::size_t offset) {
  int position = 0;
  for (std::size_t i = 0; i < offset && i < withLineEnds.size(); ++i)
    if (withLineEnds[i] != '\r') ++position;
  return position;
}
