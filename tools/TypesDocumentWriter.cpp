// SPDX-License-Identifier: MIT
#include "TypesDocumentWriter.h"

#include "JsonStream.h"
#include "TypeJson.h"

#include <string>

TypesDocumentWriter::TypesDocumentWriter(Write write, bool includeAncestors)
    : write_(std::move(write)), includeAncestors_(includeAncestors) {
  write_("{\n  \"$schema\": \"" + std::string(kDocumentSchema) + "\",\n  \"types\": [");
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
