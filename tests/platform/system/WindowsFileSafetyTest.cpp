// SPDX-License-Identifier: MIT
// The Win32 file layer against what a hostile user leaves in a directory: files, directories and
// links under a name to be created or removed, one file under many spellings, devices under a
// file's name, other processes holding a file or a directory's lock, and failing calls.
#include "ChildProcess.h"
#include "NativeFileTest.h"
#include "Win32Faults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef ReplaceFile  // the Win32 one; ours is meant

namespace {

class WindowsFileSafety : public NativeFileTest {};

// Win32 calls failing as `answer` says, for the length of a scope.
class TInjectedWin32Faults {
 public:
  explicit TInjectedWin32Faults(TWin32Faults::TAnswer answer) : previous_(TWin32Faults::Install(std::move(answer))) {}
  ~TInjectedWin32Faults() { TWin32Faults::Install(std::move(previous_)); }
  TInjectedWin32Faults(const TInjectedWin32Faults&) = delete;
  TInjectedWin32Faults& operator=(const TInjectedWin32Faults&) = delete;

 private:
  TWin32Faults::TAnswer previous_;
};

constexpr const char* kHolderDirectory = "KALEIDEX_HOLD_DIRECTORY_LOCK";

// The other process of the lock tests, when this test runs in it: says whether it got the lock
// of the directory it is given, then holds it until it is killed.
void HoldTheLockInTheOtherProcess(TOperatingSystem& os) {
  const char* directory = std::getenv(kHolderDirectory);
  if (directory == nullptr) return;
  auto lock = os.TryLockDirectory(directory);
  std::fputs(lock != nullptr ? "--- held ---" : "--- refused ---", stdout);
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// That other process, started on `directory` for the test now running, once it has given `answer`.
std::unique_ptr<TRunningChild> OtherLockProcess(const std::string& directory, const std::string& answer) {
  auto child = std::make_unique<TRunningChild>(ThisProgram(), std::vector<std::string>{OnlyThisTest()},
                                               std::vector<TEnvironmentSetting>{{kHolderDirectory, directory}});
  EXPECT_TRUE(child->ReadUntil(answer)) << "expected " << answer << "; " << child->Err();
  return child;
}

}  // namespace

TEST_F(WindowsFileSafety, CreateNewRefusesWhateverIsThere) {
  WriteWholeFile(dir / "file", "old");
  ASSERT_TRUE(CreateDirectoryA((dir / "sub").c_str(), nullptr));
  ExpectCreateNewRefuses({"file", "FILE", "sub", "sub\\"});
  EXPECT_EQ(ReadWholeFile(dir / "file"), "old");

  auto out = os.CreateNewRecordFile(dir / "new", kRecord);
  // Nobody else writes to it while it is being filled.
  EXPECT_EQ(CreateFileA((dir / "new").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  ExpectWrittenOnClose(*out, dir / "new");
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
  HoldTheLockInTheOtherProcess(os);
  auto otherProcess = [&](const std::string& answer) { return OtherLockProcess(dir.Path(), answer); };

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

TEST_F(WindowsFileSafety, ALockAbandonedByAHolderThatDiedIsTakenOver) {
  HoldTheLockInTheOtherProcess(os);
  auto holder = OtherLockProcess(dir.Path(), "--- held ---");
  // A handle of the lock's mutex held here, as by a third process: the holder's death then
  // leaves the mutex abandoned rather than gone.
  const auto identity = os.FileIdentity(dir.Path());
  ASSERT_TRUE(identity.has_value());
  char name[80];
  std::snprintf(name, sizeof name, "Local\\kaleidex-directory-%016llx-%016llx",
                static_cast<unsigned long long>(identity->Device), static_cast<unsigned long long>(identity->Index));
  const HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name);
  ASSERT_NE(mutex, nullptr) << "the lock is no mutex called " << name;
  holder->Kill();
  holder->Wait();

  std::unique_ptr<TLock> lock;
  EXPECT_NO_THROW(lock = os.TryLockDirectory(dir.Path()));
  EXPECT_NE(lock, nullptr);
  OtherLockProcess(dir.Path(), "--- refused ---");
  lock.reset();
  EXPECT_NE(os.TryLockDirectory(dir.Path()), nullptr);
  CloseHandle(mutex);
}

TEST_F(WindowsFileSafety, RemoveFileTakesTheNameNeverWhatALinkLeadsTo) {
  TTemporaryDirectory outside;
  WriteWholeFile(outside / "victim", "outside, not to be touched");
  WriteWholeFile(dir / "file", "x");
  ASSERT_TRUE(CreateDirectoryA((dir / "sub").c_str(), nullptr));
  ASSERT_TRUE(CreateHardLinkA((dir / "hard").c_str(), (outside / "victim").c_str(), nullptr));
  if (!MakeUnixLinkUnderWine(outside / "victim", dir / "link")) GTEST_SKIP() << "plants Unix links, which only Wine has";
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {{"file", true}, {"HARD", true}, {"link", false}, {"missing", false}, {"sub", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool wasThere = GetFileAttributesA((dir / c.name).c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(os.RemoveFile(dir / c.name), c.removed);
    EXPECT_EQ(GetFileAttributesA((dir / c.name).c_str()) != INVALID_FILE_ATTRIBUTES, wasThere && !c.removed);
    EXPECT_EQ(ReadWholeFile(outside / "victim"), "outside, not to be touched");
  }
}

TEST_F(WindowsFileSafety, ARenameMeetingAFileOpenElsewhereIsTriedAgainForAWhile) {
  constexpr int kEndless = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    DWORD error;   // of the first `failures` attempts
    int failures;
    int attempts;  // until the rename is done or given up; 0: as many as fit in about a second
  };
  const Case cases[] = {
      {"a sharing violation that ends", ERROR_SHARING_VIOLATION, 5, 6},
      {"access denied that ends", ERROR_ACCESS_DENIED, 5, 6},
      {"a sharing violation that never ends", ERROR_SHARING_VIOLATION, kEndless, 0},
      {"access denied that never ends", ERROR_ACCESS_DENIED, kEndless, 0},
      {"a full disk, which waiting does not mend", ERROR_DISK_FULL, kEndless, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(dir / "from", "new");
    WriteWholeFile(dir / "to", "old");
    int attempts = 0;
    std::string message;
    const auto start = std::chrono::steady_clock::now();
    {
      TInjectedWin32Faults faults([&](TWin32Call call) -> unsigned long {
        if (call != TWin32Call::Rename) return 0;
        return ++attempts <= c.failures ? c.error : 0;
      });
      message = ErrorOf([&] { os.RenameFile(dir / "from", dir / "to"); });
    }
    const auto tried = std::chrono::steady_clock::now() - start;
    if (c.attempts > 0) {
      EXPECT_EQ(attempts, c.attempts);
    } else {
      EXPECT_GT(attempts, 10);  // close together, each a chance to meet the file free
      EXPECT_GE(tried, std::chrono::seconds(1)) << "gave up after " << attempts << " attempts";
    }
    const bool renamed = attempts > c.failures;
    if (renamed) EXPECT_EQ(message, "no error");
    else EXPECT_NE(message.find("cannot rename to \"" + dir / "to" + "\""), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(dir / "to"), renamed ? "new" : "old");
  }
}

TEST_F(WindowsFileSafety, AWriteOnAFullDiskFailsTheReplaceAndKeepsTheOldFile) {
  WriteWholeFile(dir / "target", "old!");
  int writes = 0;
  TInjectedWin32Faults faults([&](TWin32Call call) -> unsigned long {
    return call == TWin32Call::Write && ++writes == 2 ? ERROR_DISK_FULL : 0;
  });
  const std::string message = ErrorOf([&] {
    ReplaceFile(dir / "target", dir / "target.new", dir / "target.ne$", kRecord, [](TRecordFile& file) {
      file.Write("abcd");
      file.Write("efgh");
    });
  });
  EXPECT_NE(message.find("cannot write"), std::string::npos) << message;
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(ReadWholeFile(dir / "target"), "old!");
  EXPECT_FALSE(os.FileExists(dir / "target.new"));
}
