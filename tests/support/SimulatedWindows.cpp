// SPDX-License-Identifier: MIT
#include "SimulatedWindows.h"

#include "InOutError.h"

#include <algorithm>
#include <vector>

namespace {

// Folds ASCII letters only; other bytes stay as they are, so names that differ in the case of a
// non-ASCII letter get different keys.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The longest full path the "A" calls give, terminator included.
constexpr std::size_t kMaxPath = 260;

// A path taken apart: `Joined` spells it out again for display, `KeyOf` turns it into the form in
// which the machine looks up its files and directories.
struct TResolved {
  std::string Root;  // "C:\", "\\Srv\Share\" or "\\Srv\Share"; a path kept as written for an incomplete share
  std::vector<std::string> Parts;
  // Kept apart from Parts because full paths show it while keys ignore it.
  bool TrailingSeparator = false;
};

// The root of an absolute path and where the rest starts; none when `path` has no root. A share
// root keeps its backslash only when something follows it.
std::optional<std::pair<std::string, std::size_t>> RootOf(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return std::pair{path.substr(0, 2) + "\\", std::size_t{3}};
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    const std::size_t serverEnd = path.find_first_of("\\/", 2);
    if (serverEnd == std::string::npos || serverEnd == 2) return std::nullopt;
    std::size_t shareEnd = path.find_first_of("\\/", serverEnd + 1);
    // An empty share name gives no root, which `Resolve` then treats as an incomplete share.
    if (shareEnd == serverEnd + 1) return std::nullopt;
    if (shareEnd == std::string::npos) return std::pair{path, path.size()};
    // For "\\Srv\Share\Prog" the root is "\\Srv\Share\" and the rest starts at index 12, at
    // "Prog".
    return std::pair{path.substr(0, shareEnd) + "\\", shareEnd + 1};
  }
  return std::nullopt;
}

// Win32 drops the trailing dots and blanks of the last component and one trailing dot of every
// other; "." and ".." are taken before that, so "..." stays a name.
void AppendParts(TResolved& resolved, const std::string& text, std::size_t start) {
  // Parts may already hold the current directory, so a relative path continues from there:
  // "..\Acme" on top of C:\Apps\Prog drops "Prog" and gives C:\Apps\Acme.
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    std::string part = text.substr(start, end - start);
    // A component followed by a separator does not count as last, even when nothing comes after:
    // "x.." is trimmed to "x", but "x..\" only to "x.".
    const bool last = end >= text.size();
    // At the root there is nothing to drop, so ".." never climbs above it.
    if (part == "..") {
      if (!resolved.Parts.empty()) resolved.Parts.pop_back();
    } else if (!part.empty() && part != ".") {
      if (last) {
        while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
      } else if (part.back() == '.') {
        part.pop_back();
      }
      if (!part.empty()) resolved.Parts.push_back(part);
    }
    start = end + 1;
  }
}

// The DOS device that the last component names, whatever its directory and extension.
std::optional<std::string> DeviceName(const std::string& path) {
  // For "C:\Apps\nul.txt" the name after the last separator is "nul.txt", cut at its first dot to
  // "nul". A path that ends in a separator leaves an empty name, which is no device.
  const std::size_t slash = path.find_last_of("\\/:");
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const std::string lower = Lower(name);
  for (const char* device : {"con", "prn", "aux", "nul"})
    if (lower == device) return name;
  if (lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' && lower[3] <= '9')
    return name;
  return std::nullopt;
}

std::optional<TResolved> Resolve(std::string path, const std::string& current) {
  // No result means the path cannot be resolved: queries then answer false or none, and opening or
  // creating throws.
  if (path.empty() || path.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  for (char& c : path)
    if (c == '/') c = '\\';
  TResolved resolved;
  // This comes before any root is looked for, so a device name wins in every directory:
  // "C:\Apps\NUL.txt" becomes "\\.\NUL". Its key has no known parent, so creating a record file
  // there is refused.
  if (auto device = DeviceName(path)) {
    resolved.Root = "\\\\.\\" + *device;
    return resolved;
  }
  const auto currentRoot = RootOf(current);
  if (auto root = RootOf(path)) {
    resolved.Root = root->first;
    AppendParts(resolved, path, root->second);
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    resolved.Root = path;  // no complete share: kept as written
    return resolved;
  } else if (IsSeparator(path[0])) {
    if (!currentRoot) return std::nullopt;
    resolved.Root = currentRoot->first;
    // Only the root of the current directory counts here: "\Data" under D:\Work is D:\Data.
    AppendParts(resolved, path, 1);
  } else if (path.size() >= 2 && path[1] == ':') {
    // Drive-relative: against the current directory on that drive, else its root.
    resolved.Root = path.substr(0, 2) + "\\";
    // With C:\Apps\Prog current, "C:x" is C:\Apps\Prog\x and "D:x" is D:\x. The drive letter takes
    // the case it has in the current directory.
    if (currentRoot && Lower(currentRoot->first) == Lower(resolved.Root)) {
      resolved.Root = currentRoot->first;
      AppendParts(resolved, current, currentRoot->second);
      if (path.size() == 2) resolved.TrailingSeparator = true;  // the drive alone: its directory
    }
    AppendParts(resolved, path, 2);
  } else {
    if (!currentRoot) return std::nullopt;
    resolved.Root = currentRoot->first;
    AppendParts(resolved, current, currentRoot->second);
    AppendParts(resolved, path, 0);
  }
  // Looking for backslashes alone is enough, since the slashes were converted above.
  const std::size_t lastSeparator = path.find_last_of('\\');
  const std::string lastPart = lastSeparator == std::string::npos ? path : path.substr(lastSeparator + 1);
  if (IsSeparator(path.back())) resolved.TrailingSeparator = true;
  // A last name of dots and blanks only is dropped and leaves its separator.
  if (lastPart.size() > 2 && lastPart.find_first_not_of(". ") == std::string::npos) resolved.TrailingSeparator = true;
  return resolved;
}

std::string Joined(const TResolved& resolved, bool withTrailing) {
  std::string result = resolved.Root;
  for (std::size_t i = 0; i < resolved.Parts.size(); ++i) {
    // A root such as "C:\" already ends in a backslash. A share root may not: with "\\Srv\Share"
    // as the current directory, "Prog" needs one put in to give "\\Srv\Share\Prog".
    if (i > 0 || (!result.empty() && result.back() != '\\')) result += '\\';
    result += resolved.Parts[i];
  }
  if (withTrailing && resolved.TrailingSeparator && !resolved.Parts.empty()) result += '\\';
  return result;
}

// The lower-cased full path without a trailing backslash; a root keeps its backslash, also a
// share root written without one.
std::string KeyOf(const TResolved& resolved) {
  // "C:\Apps\Prog\" and "c:/apps/prog" both give "c:\apps\prog", so spelling does not split one
  // file into two entries.
  std::string key = Lower(Joined(resolved, false));
  if (resolved.Parts.empty() && !key.empty() && key.back() != '\\') key += '\\';
  return key;
}

// Resolved, or none when the full path would be longer than the "A" calls give.
std::optional<TResolved> ResolveWithinLimit(const std::string& path, const std::string& current) {
  auto resolved = Resolve(path, current);
  // The length includes the trailing separator, though keys leave it out. The longest path
  // accepted has 259 characters, leaving one for the terminator.
  if (resolved && Joined(*resolved, true).size() >= kMaxPath) return std::nullopt;
  return resolved;
}

}  // namespace

// An open file that holds a key and a position but no bytes: each access goes to the machine's own
// copy. The machine must therefore outlive it, and changes made through another handle show at
// once.
class TSimulatedRecordFile final : public TRecordFile {
 public:
  TSimulatedRecordFile(TSimulatedWindows& machine, std::string key, std::string fileName, std::size_t recordSize)
      : TRecordFile(std::move(fileName)), machine_(machine), key_(std::move(key)), recordSize_(recordSize) {}

  void Read(void* record) override {
    const std::string& bytes = Contents();
    // A partial last record is an error and does not move the position: with 10 bytes and records
    // of 4, the third read throws and the position stays at 8, so Eof is still false.
    if (bytes.size() - position_ < recordSize_) throw EInOutError(FileName(), "read beyond end of file");
    bytes.copy(static_cast<char*>(record), recordSize_, position_);
    position_ += recordSize_;
  }
  std::size_t ReadSome(void* buffer, std::size_t capacity) override {
    const std::string& bytes = Contents();
    // The position is capped because the file may have been emptied since the last read, and
    // string::copy throws when it starts past the end. At the end the result is 0.
    const std::size_t n = bytes.copy(static_cast<char*>(buffer), capacity, std::min(position_, bytes.size()));
    position_ += n;
    return n;
  }
  std::uint64_t Size() override { return Contents().size(); }
  void Write(const void* record) override {
    // Bytes go to the end of the file wherever the position is.
    Contents().append(static_cast<const char*>(record), recordSize_);
    position_ += recordSize_;
  }
  bool Eof() override { return position_ >= Contents().size(); }
  // There is nothing to write out; the call is there to throw when the file is closed or gone.
  void Flush() override { Contents(); }
  void Close() override {
    // A second Close throws, because this check sees the file as closed.
    Contents();
    closed_ = true;
  }

 private:
  std::string& Contents() {
    // Looked up afresh on each call, so once the file is removed or renamed away, the open handle
    // fails instead of using a dangling reference.
    auto file = machine_.files_.find(key_);
    if (closed_ || file == machine_.files_.end()) throw EInOutError(FileName(), "file is not open");
    return file->second;
  }

  TSimulatedWindows& machine_;
  std::string key_;
  std::size_t recordSize_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

// Holds a directory's lock for as long as the object lives. The key must not be locked already, or
// the first of two locks to go would release both; `TryLockDirectory` checks this before it makes
// one.
class TSimulatedLock final : public TLock {
 public:
  TSimulatedLock(TSimulatedWindows& machine, std::string key) : machine_(machine), key_(std::move(key)) {
    machine_.lockedDirectories_.insert(key_);
  }
  ~TSimulatedLock() override { machine_.lockedDirectories_.erase(key_); }

 private:
  TSimulatedWindows& machine_;
  std::string key_;
};

TSimulatedWindows::TSimulatedWindows() {
  // Roots are stored as `KeyOf` gives them, in lower case and with the final backslash;
  // directories are stored without one.
  for (const char* root : {"c:\\", "d:\\", "\\\\srv\\share\\"}) roots_.insert(root);
  for (const char* directory : {"C:\\Apps\\Prog", "C:\\Apps\\Acme", "D:\\Data", "\\\\Srv\\Share\\Prog"}) AddDirectory(directory);
}

std::optional<std::string> TSimulatedWindows::Key(const std::string& path) {
  auto resolved = ResolveWithinLimit(path, currentDirectory_);
  if (!resolved) return std::nullopt;
  return KeyOf(*resolved);
}

bool TSimulatedWindows::ParentExists(const std::string& key) const {
  // The search skips the last character so that a root's own backslash is not taken for a
  // parent's: "c:\" has no parent, while "c:\x.txt" gives "c:", found among the roots once its
  // backslash is back.
  const std::size_t slash = key.rfind('\\', key.size() - 2);
  if (slash == std::string::npos) return false;
  const std::string parent = key.substr(0, slash);
  return roots_.contains(parent + "\\") || directories_.contains(parent);
}

void TSimulatedWindows::AddDirectory(const std::string& path) {
  auto resolved = ResolveWithinLimit(path, currentDirectory_);
  if (!resolved) return;
  TResolved partial{resolved->Root, {}, false};
  // Adds the directories above as well: "C:\Apps\Prog" enters "c:\apps" and then "c:\apps\prog".
  // The root itself is not added.
  for (const std::string& part : resolved->Parts) {
    partial.Parts.push_back(part);
    directories_.insert(Lower(Joined(partial, false)));
  }
}

void TSimulatedWindows::SetFileContents(const std::string& path, std::string bytes) {
  // The parent directory is not checked, and a path that cannot be resolved is ignored.
  if (auto key = Key(path)) files_[*key] = std::move(bytes);
}

std::optional<std::string> TSimulatedWindows::FileContents(const std::string& path) const {
  auto resolved = ResolveWithinLimit(path, currentDirectory_);
  if (!resolved) return std::nullopt;
  auto file = files_.find(KeyOf(*resolved));
  if (file == files_.end()) return std::nullopt;
  return file->second;
}

bool TSimulatedWindows::ChangeDirectory(const std::string& path) {
  if (!CanEnterDirectory(path)) return false;
  // Dereferencing is sound because `CanEnterDirectory` has just resolved the same path against the
  // same directory. The caller's spelling is kept, so later full paths show its case.
  currentDirectory_ = Joined(*ResolveWithinLimit(path, currentDirectory_), false);
  return true;
}

bool TSimulatedWindows::CanEnterDirectory(const std::string& path) {
  auto resolved = ResolveWithinLimit(path, currentDirectory_);
  if (!resolved) return false;
  const std::string key = KeyOf(*resolved);
  return roots_.contains(key) || directories_.contains(key);
}

std::optional<std::string> TSimulatedWindows::FullPath(const std::string& path) {
  auto resolved = ResolveWithinLimit(path, currentDirectory_);
  if (!resolved) return std::nullopt;
  // Nothing needs to exist at the path: this works on the text and the current directory alone.
  return Joined(*resolved, true);
}

bool TSimulatedWindows::FileExists(const std::string& path) {
  // The key drops the trailing separator, so without this test "a.txt\" would be found as the file
  // "a.txt".
  if (!path.empty() && IsSeparator(path.back())) return false;  // names a directory only
  auto key = Key(path);
  return key && files_.contains(*key);
}

bool TSimulatedWindows::IsDirectory(const std::string& path) {
  auto key = Key(path);
  return key && (roots_.contains(*key) || directories_.contains(*key));
}

bool TSimulatedWindows::RemoveFile(const std::string& path) {
  auto key = Key(path);
  return key && files_.erase(*key) == 1;
}

void TSimulatedWindows::RenameFile(const std::string& from, const std::string& to) {
  auto fromKey = Key(from);
  auto toKey = Key(to);
  if (!fromKey || !files_.contains(*fromKey)) throw EInOutError(from, "cannot rename to \"" + to + "\" (no such file)");
  if (!toKey || IsDirectory(to) || !ParentExists(*toKey))
    throw EInOutError(from, "cannot rename to \"" + to + "\" (not a file name)");
  // A rename that changes only the case has one key for both names; going on would erase the file
  // just moved.
  if (*fromKey == *toKey) return;
  // A file already at the target is replaced. Identities belong to paths and do not move with the
  // bytes.
  files_[*toKey] = std::move(files_[*fromKey]);
  files_.erase(*fromKey);
}

std::unique_ptr<TRecordFile> TSimulatedWindows::OpenRecordFile(const std::string& path, std::size_t recordSize) {
  auto key = Key(path);
  if (!key || !FileExists(path)) throw EInOutError(path, "cannot open for reading (no such file)");
  return std::make_unique<TSimulatedRecordFile>(*this, *key, path, recordSize);
}

std::unique_ptr<TRecordFile> TSimulatedWindows::CreateRecordFile(const std::string& path, std::size_t recordSize) {
  auto key = Key(path);
  if (!key || IsDirectory(path) || !ParentExists(*key)) throw EInOutError(path, "cannot create (no such directory)");
  // Creates the entry, or empties an existing file, which handles already open on it see too.
  files_[*key].clear();
  return std::make_unique<TSimulatedRecordFile>(*this, *key, path, recordSize);
}

std::optional<TFileIdentity> TSimulatedWindows::FileIdentity(const std::string& path) {
  auto key = Key(path);
  if (!key || !(files_.contains(*key) || IsDirectory(path))) return std::nullopt;
  // One number per resolved path, handed out on first sight.
  auto [entry, added] = identities_.try_emplace(*key, identities_.size() + 1);
  // `RemoveFile` leaves the number in place, so a file created again at the same path has the same
  // identity.
  return TFileIdentity{1, entry->second};
}

std::unique_ptr<TRecordFile> TSimulatedWindows::CreateNewRecordFile(const std::string& path, std::size_t recordSize) {
  auto key = Key(path);
  // A path that cannot be resolved passes this test and is refused by `CreateRecordFile`, with
  // that method's message.
  if (key && (files_.contains(*key) || IsDirectory(path))) throw EInOutError(path, "cannot create a new file (file exists)");
  return CreateRecordFile(path, recordSize);
}

std::unique_ptr<TLock> TSimulatedWindows::TryLockDirectory(const std::string& directory) {
  auto key = Key(directory);
  if (!key || !IsDirectory(directory)) throw EInOutError(directory, "cannot lock the directory (no such directory)");
  // A lock already held is an ordinary answer, null, whereas a missing directory throws.
  if (lockedDirectories_.contains(*key)) return nullptr;
  return std::make_unique<TSimulatedLock>(*this, *key);
}
