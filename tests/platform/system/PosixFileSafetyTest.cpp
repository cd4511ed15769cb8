// SPDX-License-Identifier: MIT
// The POSIX file layer against what a hostile user leaves in a directory: files, links and
// directories under a name to be created, one file under many names, and other processes
// holding a directory's lock.
#include "ChildProcess.h"
#include "NativeFileTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PosixFileSafety : public NativeFileTest {};

}  // namespace

TEST_F(PosixFileSafety, CreateNewRefusesWhateverIsThereAndFollowsNoLink) {
  WriteWholeFile(dir / "file", "old");
  WriteWholeFile(dir / "target", "target");
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_symlink(dir / "target", dir / "link");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  ExpectCreateNewRefuses({"file", "sub", "link", "dangling"});
  EXPECT_EQ(ReadWholeFile(dir / "file"), "old");
  EXPECT_EQ(ReadWholeFile(dir / "target"), "target");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));

  auto out = os.CreateNewRecordFile(dir / "new", kRecord);
  ExpectWrittenOnClose(*out, dir / "new");
}

TEST_F(PosixFileSafety, FileIdentityIsTheSameUnderEveryName) {
  WriteWholeFile(dir / "file", "x");
  WriteWholeFile(dir / "other", "x");
  std::filesystem::create_hard_link(dir / "file", dir / "hard");
  std::filesystem::create_symlink(dir / "file", dir / "soft");
  std::filesystem::create_directory_symlink(".", dir / "self");
  const auto file = os.FileIdentity(dir / "file");
  ASSERT_TRUE(file.has_value());
  for (const char* name : {"hard", "soft", "self/file", "self/self/hard"}) EXPECT_EQ(os.FileIdentity(dir / name), file) << name;
  EXPECT_NE(os.FileIdentity(dir / "other"), file);
  EXPECT_EQ(os.FileIdentity(dir / "missing"), std::nullopt);
}

TEST_F(PosixFileSafety, ADirectoryLockExcludesEveryOtherHolderUntilItGoes) {
  // The other process: this test in a child, which says whether it gets the lock it is given.
  constexpr const char* kOtherDirectory = "KALEIDEX_TRY_DIRECTORY_LOCK";
  if (const char* directory = std::getenv(kOtherDirectory)) {
    std::fputs(os.TryLockDirectory(directory) != nullptr ? "--- held ---" : "--- refused ---", stdout);
    return;
  }
  auto lock = os.TryLockDirectory(dir.Path());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(os.TryLockDirectory(dir.Path() + "/"), nullptr);  // also in the same process
  // And in another one.
  const TChildOutcome other = RunChild(ThisProgram(), {OnlyThisTest()}, {{kOtherDirectory, dir.Path()}});
  EXPECT_NE(other.Out.find("--- refused ---"), std::string::npos) << other.Out << other.Err;
  lock.reset();
  EXPECT_NE(os.TryLockDirectory(dir.Path()), nullptr);
  EXPECT_THROW(os.TryLockDirectory(dir / "missing"), EInOutError);
}
