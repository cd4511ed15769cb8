// SPDX-License-Identifier: MIT
// The types document written one type at a time, so that a document of any length needs the
// memory of one type's record as JSON, never of the whole.
#pragma once

#include "CatalogEntry.h"

#include <functional>
#include <string_view>

class TypesDocumentWriter {
 public:
  using Write = std::function<void(std::string_view text)>;

  // Writes the document's opening at once, with the `library` title where there is one.
  TypesDocumentWriter(Write write, bool includeAncestors, std::string_view library = {});
  // The next type of the document, as TypeJson gives it.
  void Add(const TypeInfoRecord* record);
  // Closes the document. The bytes written are JsonText of the TypesDocument of the same types.
  void Finish();

 private:
  Write write_;
  bool includeAncestors_;
  bool empty_ = true;
};
