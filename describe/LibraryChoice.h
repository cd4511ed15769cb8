// SPDX-License-Identifier: MIT
// Which library of records a program shows, as both programs read it from their command line:
// the class library, Qt's own meta-objects, or a Qt library or plugin the user names by path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TTypeLibrary { ClassLibrary, Qt, File };

struct LibraryChoice {
  TTypeLibrary Library = TTypeLibrary::ClassLibrary;
  std::string Path;  // of a File library: the path as the user wrote it

  bool operator==(const LibraryChoice&) const = default;
};

// "class" and "qt", ignoring case, name the built-in libraries, even when a file of that name
// exists. Any other word is a path when it has a slash or something exists under it (so that a
// directory gets its own message); otherwise it names no library.
std::optional<LibraryChoice> LibraryNamed(std::string_view name);

// A word of a command line that is no option: the path of a library when it has a slash or
// something exists under it, as a path after --library reads; otherwise a type name.
std::optional<LibraryChoice> LibraryPathNamed(std::string_view word);
