// SPDX-License-Identifier: MIT
#include "TypesDocumentWriter.h"

#include "TypeJson.h"

#include <string>

namespace {

// Each type sits two levels deep in the document: its lines move four blanks right. A line end
// inside a JSON text can only be the layout's own, since strings escape theirs.
std::string IndentedElement(const nlohmann::ordered_json& element) {
  const std::string text = JsonText(element);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {  // the final line end is the caller's
    out.push_back(text[i]);
    if (text[i] == '\n') out.append("    ");
  }
  return out;
}

// One value as the document's text writes it, without the line end that closes a text.
std::string ValueText(const std::string& value) {
  std::string text = JsonText(nlohmann::ordered_json(value));
  text.pop_back();
  return text;
}

}  // namespace

TypesDocumentWriter::TypesDocumentWriter(Write write, bool includeAncestors, std::string_view library)
    : write_(std::move(write)), includeAncestors_(includeAncestors) {
  std::string opening = "{\n  \"$schema\": " + ValueText(std::string(kDocumentSchema));
  if (!library.empty()) opening += ",\n  \"library\": " + ValueText(std::string(library));
  write_(opening + ",\n  \"types\": [");
}

void TypesDocumentWriter::Add(const TypeInfoRecord* record) {
  write_(empty_ ? "\n    " : ",\n    ");
  empty_ = false;
  write_(IndentedElement(TypeJson(record, includeAncestors_)));
}

void TypesDocumentWriter::Finish() { write_(empty_ ? "]\n}\n" : "\n  ]\n}\n"); }
