// SPDX-License-Identifier: MIT
// A file layer that fails on request: it forwards to another machine and raises EInOutError at
// the N-th create (of any kind), write, flush, close, rename, read (of either kind) or flush of
// a directory, and counts every step it sees.
#pragma once

#include "OperatingSystem.h"

#include <array>

enum class TFileStep { Create, Write, Flush, Close, Rename, Read, SyncDirectory };
inline constexpr std::size_t kFileSteps = 7;

class TFaultInjectingSystem final : public TOperatingSystem {
 public:
  explicit TFaultInjectingSystem(TOperatingSystem& inner) : inner_(inner) {}

  // The `occurrence`-th step of this kind (from 1, counted from construction) fails; 0 for none.
  void FailAt(TFileStep step, int occurrence) { failAt_[Index(step)] = occurrence; }
  int Count(TFileStep step) const { return counts_[Index(step)]; }

  const TPathStyle& PathStyle() const override { return inner_.PathStyle(); }
  std::optional<std::string> CurrentDirectory() override { return inner_.CurrentDirectory(); }
  bool ChangeDirectory(const std::string& path) override { return inner_.ChangeDirectory(path); }
  bool CanEnterDirectory(const std::string& path) override { return inner_.CanEnterDirectory(path); }
  std::optional<std::string> FullPath(const std::string& path) override { return inner_.FullPath(path); }
  std::string ProgramFile() override { return inner_.ProgramFile(); }
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  bool RemoveFile(const std::string& path) override { return inner_.RemoveFile(path); }
  void RenameFile(const std::string& from, const std::string& to) override;
  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override;
  std::optional<TFileIdentity> FileIdentity(const std::string& path) override { return inner_.FileIdentity(path); }
  std::string LinkedFile(const std::string& path) override { return inner_.LinkedFile(path); }
  std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) override;
  // Counts as a create.
  std::unique_ptr<TRecordFile> CreateNewRecordFile(const std::string& path, std::size_t recordSize) override;
  // Counts as a create.
  std::unique_ptr<TRecordFile> CreateReplacementRecordFile(const std::string& path, std::size_t recordSize,
                                                           const std::string& replaced) override;
  void SyncDirectory(const std::string& directory) override;
  std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) override {
    return inner_.TryLockDirectory(directory);
  }

  // Raises the injected fault when this step is the one that is to fail.
  void Step(TFileStep step, const std::string& fileName);

 private:
  static std::size_t Index(TFileStep step) { return static_cast<std::size_t>(step); }

  TOperatingSystem& inner_;
  std::array<int, kFileSteps> counts_{};
  std::array<int, kFileSteps> failAt_{};
};
