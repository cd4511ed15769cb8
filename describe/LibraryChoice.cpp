// SPDX-License-Identifier: MIT
#include "LibraryChoice.h"

#include "TextRules.h"

#include <filesystem>
#include <system_error>

namespace {

bool HasSlash(std::string_view name) {
#ifdef _WIN32
  // Only Windows separates directories with a backslash; elsewhere it can be part of a file name.
  if (name.find('\\') != std::string_view::npos) return true;
#endif
  return name.find('/') != std::string_view::npos;
}

bool SomethingExists(std::string_view name) {
  std::error_code error;
  // With the error code, a failed look-up gives false instead of throwing.
  return std::filesystem::exists(std::filesystem::path(name), error);
}

}  // namespace

std::optional<LibraryChoice> LibraryNamed(std::string_view name) {
  if (SameTextAscii(name, "class")) return LibraryChoice{TTypeLibrary::ClassLibrary, {}};
  if (SameTextAscii(name, "qt")) return LibraryChoice{TTypeLibrary::Qt, {}};
  return LibraryPathNamed(name);
}

std::optional<LibraryChoice> LibraryPathNamed(std::string_view word) {
  // A slash is enough by itself: "./missing" is taken as a path even when nothing exists there.
  if (!word.empty() && (HasSlash(word) || SomethingExists(word))) return LibraryChoice{TTypeLibrary::File, std::string(word)};
  return std::nullopt;
}
