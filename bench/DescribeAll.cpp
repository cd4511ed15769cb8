// SPDX-License-Identifier: MIT
#include "DescribeAll.h"

#include "Describer.h"
#include "TypeCatalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Describes the sorted catalog's types into one string through a line callback, and compares such
// a string with the recorded text. The sorted list and the recorded text are each built on first
// use and then kept for the process. Both describing functions switch the global IncludeAncestors
// on and leave it on.
void KeepLine(void* context, std::string_view line) {
  auto* text = static_cast<std::string*>(context);
  text->append(line);
  text->push_back('\n');
}

const std::vector<CatalogEntry>& Types() {
  static const std::vector<CatalogEntry> types = SortedCatalog();
  return types;
}



std::string_view LineAt(std::string_view text, std::size_t start) {
  const std::size_t end = text.find('\n', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

void DescribeAllTypes(std::string& kept) {
  IncludeAncestors = true;
  for (const CatalogEntry& entry : Types()) DescribeType(0, entry.Name, entry.Record, KeepLine, &kept);
}

void DescribeListedTypes(std::string& kept, int times) {
  IncludeAncestors = true;
  for (const CatalogEntry& entry : Types())
    for (int time = 0; time < times; ++time) {
      kept.clear();
      DescribeType(0, entry.Name, entry.Record, KeepLine, &kept);
    }
}

const std::string& RecordedDescriptions() {
  // If the read throws, the static stays unset and the next call tries the file again.
  static const std::string recorded = [] {
    const std::string path = std::string(KALEIDEX_EXPECTED_DIR) + "/descriptions-with-ancestors.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the recorded descriptions " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  return recorded;
}

std::string DifferenceFromRecorded(std::string_view described) {
  const std::string_view recorded = RecordedDescriptions();
  if (described == recorded) return {};
  std::size_t at = 0;
  while (at < described.size() && at < recorded.size() && described[at] == recorded[at]) ++at;
  const std::size_t lineStart = at == 0 ? 0 : described.rfind('\n', at - 1) + 1;
  const std::size_t line = static_cast<std::size_t>(std::count(described.begin(), described.begin() + lineStart, '\n')) + 1;
  return "line " + std::to_string(line) + " differs from the recorded descriptions: got '" +
         std::string(LineAt(described, lineStart)) + "', recorded '" + std::string(LineAt(recorded, lineStart)) + "'";
}
