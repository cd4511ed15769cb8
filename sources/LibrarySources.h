// SPDX-License-Identifier: MIT
// The libraries a program offers, as one list: each listed library under its word ("class",
// "qt"), and how a file the user names is opened. Both programs read a library's name from
// their command line through this list, and the window's Library menu shows its libraries.
#pragma once

#include "LibrarySource.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a library's name on a command line chooses: a listed library, or a file.
struct LibraryChoice {
  std::string Word;  // of a listed library: its word as the list holds it; empty for a file
  std::string Path;  // of a file: the path as the user wrote it

  bool operator==(const LibraryChoice&) const = default;
};

// A library this build cannot show, though its name is known: the message says why.
class LibraryUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ListedLibrary {
  std::string Word;
  std::shared_ptr<LibrarySource> Source;  // empty: the build has it not
  std::string Unavailable;               // then: why
};

class LibrarySourceList {
 public:
  using FileOpener = std::function<std::shared_ptr<LibrarySource>(const std::string& path)>;

  // Lists `source` under `word`, behind the libraries listed before, or in the place of the
  // one listed under that word.
  void Add(std::string word, std::shared_ptr<LibrarySource> source);
  // Keeps `word` a library's name in a build that cannot show it: choosing it is `reason`.
  void AddUnavailable(std::string word, std::string reason);
  void Remove(std::string_view word);
  // How a file is opened: the opener's error is the file's. Without one, no file opens.
  void SetFileOpener(FileOpener opener) { opener_ = std::move(opener); }

  const std::vector<ListedLibrary>& Listed() const { return listed_; }
  // The library listed under `word` (ignoring case); nullptr when there is none to show.
  LibrarySource* Named(std::string_view word) const;

  // The one reading of a library's name: a listed word ignoring case names its library, even
  // when a file of that name exists. Any other word is a path when it has a slash or something
  // exists under it (so that a directory gets its own message); otherwise it names nothing.
  std::optional<LibraryChoice> Choose(std::string_view name) const;
  // A word of a command line that is no option: a file's path when it has a slash or something
  // exists under it, as Choose reads a path; otherwise nothing (it is a type name).
  std::optional<LibraryChoice> ChoosePath(std::string_view word) const;
  // The library a choice names; a file is opened now, whole or with the opener's error. A
  // library the build has not is a LibraryUnavailable.
  std::shared_ptr<LibrarySource> Open(const LibraryChoice& choice) const;

 private:
  const ListedLibrary* Find(std::string_view word) const;

  std::vector<ListedLibrary> listed_;
  FileOpener opener_;
};

// The list of a build without Qt: the class library, with "qt" and files known but
// unavailable.
LibrarySourceList ClassLibrarySources();
