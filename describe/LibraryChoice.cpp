// SPDX-License-Identifier: MIT
#include "LibraryChoice.h"

#include "TextRules.h"

std::optional<TTypeLibrary> LibraryNamed(std::string_view name) {
  if (SameTextAscii(name, "class")) return TTypeLibrary::ClassLibrary;
  if (SameTextAscii(name, "qt")) return TTypeLibrary::Qt;
  return std::nullopt;
}
