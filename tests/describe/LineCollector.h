// Test helpers: a sink that keeps every line, and the dotted notation of expected lines, in
// which a middle dot stands for one blank.
#pragma once

#include "Describer.h"

#include <string>
#include <string_view>
#include <vector>

struct LineCollector {
  std::vector<std::string> Lines;

  static void Sink(void* context, std::string_view line) {
    static_cast<LineCollector*>(context)->Lines.emplace_back(line);
  }
};

inline std::string Dotted(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\xC2\xB7") {
      result += ' ';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

inline std::vector<std::string> Dotted(std::initializer_list<std::string_view> lines) {
  std::vector<std::string> result;
  for (std::string_view line : lines) result.push_back(Dotted(line));
  return result;
}

inline std::vector<std::string> Describe(std::string_view name, const TypeInfoRecord* record, bool ancestors = true) {
  const bool saved = IncludeAncestors;
  IncludeAncestors = ancestors;
  LineCollector collector;
  DescribeType(0, name, record, LineCollector::Sink, &collector);
  IncludeAncestors = saved;
  return collector.Lines;
}
