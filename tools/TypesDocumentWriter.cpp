// SPDX-License-Identifier: MIT
#include "TypesDocumentWriter.h"

#include "JsonStream.h"
#include "TypeJson.h"

#include <string>

TypesDocumentWriter::TypesDocumentWriter(Write write, bool includeAncestors, std::string_view library)
    : write_(std::move(write)), includeAncestors_(includeAncestors) {
  std::string opening;
  JsonStream json(opening);
  json.BeginObject();
  json.Member("$schema", kDocumentSchema);
  if (!library.empty()) json.Member("library", library);
  json.Key("types");
  // The array is opened by hand: the stream would close it and the object with it.
  write_(opening + "[");
}

// Each type sits two levels deep in the document.
void TypesDocumentWriter::Add(const TypeInfoRecord* record) {
  type_.assign(empty_ ? "\n    " : ",\n    ");
  empty_ = false;
  JsonStream json(type_, 2);
  WriteTypeJson(json, record, includeAncestors_);
  write_(type_);
}

void TypesDocumentWriter::Finish() { write_(empty_ ? "]\n}\n" : "\n  ]\n}\n"); }
