// SPDX-License-Identifier: MIT
#include "LibrarySources.h"

#include "ClassLibrarySource.h"
#include "TextRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Turns a library's name into an open library in two steps: Choose or ChoosePath reads the name
// into a LibraryChoice, and Open takes that to a listed source or hands its path to the file
// opener. A word listed without a source keeps its reason, which Open throws.
bool HasSlash(std::string_view name) {
#ifdef _WIN32
  if (name.find('\\') != std::string_view::npos) return true;
#endif
  return name.find('/') != std::string_view::npos;
}

bool SomethingExists(std::string_view name) {
  std::error_code error;
  // With an error code given, a failed lookup counts as not existing instead of throwing.
  return std::filesystem::exists(std::filesystem::path(name), error);
}

constexpr const char* kNoQt = "this build has no Qt library";

}  // namespace

void LibrarySourceList::Add(std::string word, std::shared_ptr<LibrarySource> source) {
  // Keeps one entry to a word, whatever its case; it must read the word before the next line moves
  // it away.
  Remove(word);
  listed_.push_back({std::move(word), std::move(source), {}});
}

void LibrarySourceList::AddUnavailable(std::string word, std::string reason) {
  Remove(word);
  listed_.push_back({std::move(word), nullptr, std::move(reason)});
}

void LibrarySourceList::Remove(std::string_view word) {
  std::erase_if(listed_, [word](const ListedLibrary& listed) { return SameTextAscii(listed.Word, word); });
}

const ListedLibrary* LibrarySourceList::Find(std::string_view word) const {
  const auto found =
      std::find_if(listed_.begin(), listed_.end(), [word](const ListedLibrary& listed) { return SameTextAscii(listed.Word, word); });
  return found != listed_.end() ? &*found : nullptr;
}

LibrarySource* LibrarySourceList::Named(std::string_view word) const {
  const ListedLibrary* listed = Find(word);
  return listed != nullptr ? listed->Source.get() : nullptr;
}

std::optional<LibraryChoice> LibrarySourceList::Choose(std::string_view name) const {
  // The choice takes the list's spelling: "QT" gives the Word "qt", while "./qt" matches no entry
  // and is read as a path.
  if (const ListedLibrary* listed = Find(name)) return LibraryChoice{listed->Word, {}};
  return ChoosePath(name);
}

std::optional<LibraryChoice> LibrarySourceList::ChoosePath(std::string_view word) const {
  if (!word.empty() && (HasSlash(word) || SomethingExists(word))) return LibraryChoice{{}, std::string(word)};
  return std::nullopt;
}

std::shared_ptr<LibrarySource> LibrarySourceList::Open(const LibraryChoice& choice) const {
  if (choice.Word.empty()) {
    // Calling an empty std::function would throw std::bad_function_call, which says nothing of Qt.
    if (!opener_) throw LibraryUnavailable(kNoQt);
    return opener_(choice.Path);
  }
  const ListedLibrary* listed = Find(choice.Word);
  if (listed == nullptr) throw LibraryUnavailable("unknown library '" + choice.Word + "'");
  if (!listed->Source) throw LibraryUnavailable(listed->Unavailable);
  return listed->Source;
}

LibrarySourceList ClassLibrarySources() {
  LibrarySourceList sources;
  sources.Add("class", std::make_shared<ClassLibrarySource>());
  // Keeps "qt" a known word; a later Add under it replaces this entry.
  sources.AddUnavailable("qt", kNoQt);
  return sources;
}
