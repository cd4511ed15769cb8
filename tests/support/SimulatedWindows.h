// SPDX-License-Identifier: MIT
// A simulated Windows machine for tests of the Windows path style: drives C: and D:, the share
// \\Srv\Share, a current directory, a program file, directories and files in memory. Paths
// compare without regard to ASCII case, as on Windows, and resolve by the rules of the Win32 "A"
// calls: trailing dots and blanks dropped, DOS device names, drive-relative paths, an incomplete
// share kept as written, no full path of 260 characters or more. The agreement test in
// tests/platform/system holds it to real Win32.
#pragma once

#include "OperatingSystem.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

class TSimulatedWindows final : public TOperatingSystem {
 public:
  // Program C:\Apps\Prog\prog.exe, current directory C:\, directories C:\Apps\Prog,
  // C:\Apps\Acme, D:\Data and \\Srv\Share\Prog.
  TSimulatedWindows();

  // Adds the directory and its parents; `path` is a full path.
  void AddDirectory(const std::string& path);
  void SetProgramFile(const std::string& path) { programFile_ = path; }
  void SetFileContents(const std::string& path, std::string bytes);
  std::optional<std::string> FileContents(const std::string& path) const;

  const TPathStyle& PathStyle() const override { return WindowsPathStyle; }
  std::optional<std::string> CurrentDirectory() override { return currentDirectory_; }
  bool ChangeDirectory(const std::string& path) override;
  bool CanEnterDirectory(const std::string& path) override;
  std::optional<std::string> FullPath(const std::string& path) override;
  std::string ProgramFile() override { return programFile_; }
  bool FileExists(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  void RenameFile(const std::string& from, const std::string& to) override;
  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override;
  std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) override;
  // Paths name the same file when they resolve to the same key; the simulation has no links.
  std::optional<TFileIdentity> FileIdentity(const std::string& path) override;
  std::unique_ptr<TRecordFile> CreateNewRecordFile(const std::string& path, std::size_t recordSize) override;
  std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) override;

 private:
  friend class TSimulatedRecordFile;
  friend class TSimulatedLock;

  // The lower-cased full path without a trailing backslash (roots keep theirs); none for a
  // path that does not resolve.
  std::optional<std::string> Key(const std::string& path);
  bool ParentExists(const std::string& key) const;

  std::string currentDirectory_ = "C:\\";
  std::string programFile_ = "C:\\Apps\\Prog\\prog.exe";
  std::set<std::string> roots_;
  std::set<std::string> directories_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::uint64_t> identities_;  // by key
  std::set<std::string> lockedDirectories_;
};
