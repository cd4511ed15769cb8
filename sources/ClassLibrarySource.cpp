// SPDX-License-Identifier: MIT
#include "ClassLibrarySource.h"

#include "TypeCatalog.h"

// Sorts the catalog on first use; later calls reuse it.
const std::vector<CatalogEntry>& ClassLibrarySource::List() {
  if (sorted_.empty()) sorted_ = SortedCatalog();
  return sorted_;
}
