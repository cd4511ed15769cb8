// SPDX-License-Identifier: MIT
// The Win32 file layer against what a hostile user leaves in a directory: files and directories
// under a name to be created, one file under many spellings, devices under a file's name, and
// other processes holding a directory's lock.
#include "ChildProcess.h"
#include "NativeFileTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

class WindowsFileSafety : public NativeFileTest {};

}  // namespace

TEST_F(WindowsFileSafety, CreateNewRefusesWhateverIsThere) {
  WriteWholeFile(dir / "file", "old");
  ASSERT_TRUE(CreateDirectoryA((dir / "sub").c_str(), nullptr));
  for (const char* name : {"file", "FILE", "sub", "sub\\"}) {
    SCOPED_TRACE(name);
    const std::string message = ErrorOf([&] { os.CreateNewRecordFile(dir / name, kRecord); });
    EXPECT_NE(message.find("cannot create a new file"), std::string::npos) << message;
  }
  EXPECT_EQ(ReadWholeFile(dir / "file"), "old");

  auto out = os.CreateNewRecordFile(dir / "new", kRecord);
  // Nobody else writes to it while it is being filled.
  EXPECT_EQ(CreateFileA((dir / "new").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  out->Write("abcd");
  out->Close();
  EXPECT_EQ(ReadWholeFile(dir / "new"), "abcd");
}

TEST_F(WindowsFileSafety, FileIdentityIsTheSameUnderEverySpelling) {
  WriteWholeFile(dir / "file", "x");
  WriteWholeFile(dir / "other", "x");
  ASSERT_TRUE(CreateDirectoryA((dir / "sub").c_str(), nullptr));
  ASSERT_TRUE(CreateHardLinkA((dir / "hard").c_str(), (dir / "file").c_str(), nullptr));
  const auto file = os.FileIdentity(dir / "file");
  ASSERT_TRUE(file.has_value());
  for (const std::string& spelling : {dir / "FILE", dir / "sub\\..\\file", dir / ".\\file", dir / "file.", dir / "hard"})
    EXPECT_EQ(os.FileIdentity(spelling), file) << spelling;
  std::string slashed = dir / "file";
  for (char& c : slashed)
    if (c == '\\') c = '/';
  EXPECT_EQ(os.FileIdentity(slashed), file);
  EXPECT_NE(os.FileIdentity(dir / "other"), file);
  EXPECT_NE(os.FileIdentity(dir / "sub"), std::nullopt);  // a directory has one too
  EXPECT_EQ(os.FileIdentity(dir / "missing"), std::nullopt);
}

TEST_F(WindowsFileSafety, NoRegularFileIsOpenedForReading) {
  ASSERT_TRUE(CreateDirectoryA((dir / "sub").c_str(), nullptr));
  struct Case {
    std::string path;
    const char* kind;
  };
  const Case cases[] = {{dir / "sub", "a directory"}, {"NUL", "a device"}, {dir / "nul.cap", "a device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string message = ErrorOf([&] { os.OpenRecordFile(c.path, kRecord); });
    EXPECT_NE(message.find(std::string(c.kind) + ", not a regular file"), std::string::npos) << message;
  }
}

TEST_F(WindowsFileSafety, ADirectoryLockExcludesEveryOtherHolderUntilItGoes) {
  constexpr const char* kHolderDirectory = "KALEIDEX_HOLD_DIRECTORY_LOCK";
  if (const char* directory = std::getenv(kHolderDirectory)) {
    // The other process: says whether it got the lock, then holds it until it is killed.
    auto lock = os.TryLockDirectory(directory);
    std::fputs(lock != nullptr ? "--- held ---" : "--- refused ---", stdout);
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  auto otherProcess = [&](const std::string& answer) {
    auto child = std::make_unique<TRunningChild>(ThisProgram(), std::vector<std::string>{OnlyThisTest()},
                                                 std::vector<TEnvironmentSetting>{{kHolderDirectory, dir.Path()}});
    EXPECT_TRUE(child->ReadUntil(answer)) << "expected " << answer << "; " << child->Err();
    return child;
  };

  auto lock = os.TryLockDirectory(dir.Path());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(os.TryLockDirectory(dir / ""), nullptr);  // also in the same process, under another spelling
  otherProcess("--- refused ---");
  lock.reset();
  EXPECT_NE(os.TryLockDirectory(dir.Path()), nullptr);

  // A holder that dies lets go.
  auto holder = otherProcess("--- held ---");
  EXPECT_EQ(os.TryLockDirectory(dir.Path()), nullptr);
  holder->Kill();
  holder->Wait();
  EXPECT_NE(os.TryLockDirectory(dir.Path()), nullptr);

  EXPECT_THROW(os.TryLockDirectory(dir / "missing"), EInOutError);
}

TEST_F(WindowsFileSafety, APathWithANulByteNamesNoFile) {
  using namespace std::string_literals;
  WriteWholeFile(dir / "file", "x");
  const std::string path = dir / "file\0tail"s;
  EXPECT_FALSE(os.FileExists(path));
  EXPECT_FALSE(os.IsDirectory(path));
  EXPECT_FALSE(os.ChangeDirectory(path));
  EXPECT_FALSE(os.RemoveFile(path));
  EXPECT_EQ(os.FullPath(path), std::nullopt);
  EXPECT_EQ(os.FileIdentity(path), std::nullopt);
  EXPECT_THROW(os.OpenRecordFile(path, kRecord), EInOutError);
  EXPECT_THROW(os.CreateRecordFile(path, kRecord), EInOutError);
  EXPECT_THROW(os.CreateNewRecordFile(path, kRecord), EInOutError);
  EXPECT_THROW(os.TryLockDirectory(dir.Path() + "\0x"s), EInOutError);
  EXPECT_THROW(os.RenameFile(dir / "file", path), EInOutError);
  EXPECT_EQ(ReadWholeFile(dir / "file"), "x");
}
