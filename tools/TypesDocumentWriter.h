// SPDX-License-Identifier: MIT
// The types document written one type at a time, so that a document of any length needs the
// memory of one type's record as JSON, never of the whole.
#pragma once

#include "CatalogEntry.h"

#include <functional>
#include <string>
#include <string_view>

class TypesDocumentWriter {
 public:
  using Write = std::function<void(std::string_view text)>;

  // Writes the document's opening at once, with the `library` title where there is one (a
  // library file's: "libqgif.so (Qt 6.8, AArch64)"), after "$schema".
  TypesDocumentWriter(Write write, bool includeAncestors, std::string_view library = {});
  // The next type of the document, as WriteTypeJson writes it.
  void Add(const TypeInfoRecord* record);
  // Closes the document: {"$schema": ..., "types": [...]} as JsonText lays it out.
  void Finish();

 private:
  Write write_;
  bool includeAncestors_;
  bool empty_ = true;
  std::string type_;  // the text of the type being written
};
