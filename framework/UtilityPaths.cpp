// SPDX-License-Identifier: MIT
// The path operations of unit Utility, for the path style of the installed machine.
#include "Utility.h"

#include <algorithm>

namespace {

std::string Folded(std::string_view text, const TPathStyle& style) {
  return style.FoldsCase ? LowerAscii(std::string(text)) : std::string(text);
}

void EnsureTrailingSeparator(std::string& path, const TPathStyle& style) {
  if (path.empty() || path.back() != style.Separator) path += style.Separator;
}

bool StartsAtRoot(std::string_view path, const TPathStyle& style) {
  return !path.empty() && (path[0] == style.Separator || (style.HasDrives && path[0] == '/'));
}

// `name` inside the directory `base`.
std::string Inside(const std::string& base, const std::string& name, const TPathStyle& style) {
  return NameStart(base, style) == base.size() ? base + name : base + style.Separator + name;
}

// What the machine resolves `path` to once `base` is its current directory, as a path that it
// resolves the same way from wherever it stands.
std::string EnteredFrom(const std::string& base, const std::string& path, const TPathStyle& style) {
  if (path.empty()) return path;
  if (StartsAtRoot(path, style)) return DrivePart(base, style) + path;
  if (style.HasDrives && path.size() == 2 && path[1] == ':')  // that drive's current directory
    return Folded(path, style) == Folded(DrivePart(base, style), style) ? Inside(base, ".", style) : path;
  return Inside(base, path, style);
}

}  // namespace

std::string DrivePart(std::string_view path) { return DrivePart(path, OS().PathStyle()); }

std::string DrivePart(std::string_view path, const TPathStyle& style) {
  if (!style.HasDrives) return {};
  const char separator = style.Separator;
  if (path.size() >= 3 && path[1] == ':') return std::string(path.substr(0, 2));
  if (path.size() >= 2 && path[0] == separator && path[1] == separator) {
    const std::size_t serverEnd = path.find(separator, 2);
    const std::size_t shareEnd = serverEnd == std::string_view::npos ? serverEnd : path.find(separator, serverEnd + 1);
    if (shareEnd != std::string_view::npos) return std::string(path.substr(0, shareEnd));
    if (path.back() == separator) path.remove_suffix(1);
    return std::string(path);
  }
  return {};
}

std::string DirectoryPart(std::string_view path) { return DirectoryPart(path, OS().PathStyle()); }

// The framework's own rule for path strings, narrower than the machine's (NameStart): a forward
// slash is part of a name here.
std::string DirectoryPart(std::string_view path, const TPathStyle& style) {
  const std::size_t end = style.HasDrives ? path.find_last_of(std::string{style.Separator, ':'})
                                          : path.find_last_of(style.Separator);
  if (end == std::string_view::npos) return {};
  return std::string(path.substr(0, end + 1));
}

bool DirectoryExists(const std::string& path) { return OS().CanEnterDirectory(path); }

std::string ProgramDirectory() { return DirectoryPart(OS().ProgramFile()); }

std::string RelativePath(std::string_view target, std::string_view base) {
  return RelativePath(target, base, OS().PathStyle());
}

std::string RelativePath(std::string_view targetPath, std::string_view basePath, const TPathStyle& style) {
  const char separator = style.Separator;
  std::string target = Folded(targetPath, style);
  std::string base = Folded(basePath, style);
  EnsureTrailingSeparator(target, style);
  EnsureTrailingSeparator(base, style);

  const std::string targetDrive = DrivePart(target, style);
  if (targetDrive != DrivePart(base, style)) return target;
  target.erase(0, targetDrive.size());
  base.erase(0, targetDrive.size());

  // Where the last directory both share ends: just behind the last separator of the common run,
  // so that a name that merely begins with the other's name is not shared.
  std::size_t shared = 0;
  const std::size_t common = std::min(target.size(), base.size());
  for (std::size_t i = 0; i < common && target[i] == base[i]; ++i)
    if (target[i] == separator) shared = i + 1;
  if (shared == target.size() && shared == base.size()) return std::string{'.', separator};
  target.erase(0, shared);
  base.erase(0, shared);

  std::string result;
  const auto levels = std::count(base.begin(), base.end(), separator);
  for (std::ptrdiff_t i = 0; i < levels; ++i) result += std::string{'.', '.', separator};
  return result + target;
}

std::string AbsolutePath(const std::string& path, const std::string& base) {
  const TPathStyle& style = OS().PathStyle();
  if (!DrivePart(path, style).empty()) return path;
  if (path.size() >= 3 && path[0] == style.Separator && path[1] != style.Separator) return DrivePart(base, style) + path;

  // A base that cannot be entered is not used: the path is resolved as it stands.
  const auto full = OS().FullPath(OS().CanEnterDirectory(base) ? EnteredFrom(base, path, style) : path);
  return full ? Folded(*full, style) : std::string();
}
