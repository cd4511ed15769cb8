// SPDX-License-Identifier: MIT
#include "InOutError.h"
#include "SimulatedWindows.h"

#include <gtest/gtest.h>

// Exercises the in-memory Windows machine by itself, so its rules can be checked on any platform.
// Most tests call their own machine directly; those that go through OS() or ReplaceFile first
// install it for a scope. Each test builds a fresh machine, which already has directories such as
// C:\Apps\Prog and C:\Apps\Acme, and adds the files it needs.
TEST(SimulatedWindows, InstallsForAScopeOnly) {
  TSimulatedWindows windows;
  {
    TInstalledOperatingSystem installed(windows);
    EXPECT_EQ(&OS(), &windows);
    EXPECT_EQ(OS().PathStyle().Separator, '\\');
  }
  // Compares addresses: the scope's end must bring back the native object itself.
  EXPECT_EQ(&OS(), &NativeOperatingSystem());
}

TEST(SimulatedWindows, FullPathResolvesAgainstTheCurrentDirectory) {
  TSimulatedWindows windows;
  ASSERT_TRUE(windows.ChangeDirectory("c:\\apps\\PROG\\"));
  EXPECT_EQ(windows.CurrentDirectory(), "c:\\apps\\PROG");
  // The current directory keeps the case it was entered with, so it is entered again in the
  // spelling that the expected paths below begin with.
  ASSERT_TRUE(windows.ChangeDirectory("C:\\Apps\\Prog"));
  struct Case {
    const char* path;
    const char* full;
  };
  // The last name loses all its trailing dots and spaces, an earlier one a single dot: "a..\b."
  // gives "a.\b". A device name wins over its directory and extension, so "Data\nul.txt" is
  // \\.\nul.
  const Case cases[] = {
      {".\\", "C:\\Apps\\Prog\\"},
      {"..\\Acme\\", "C:\\Apps\\Acme\\"},
      {"Data", "C:\\Apps\\Prog\\Data"},
      {"\\D", "C:\\D"},
      {"D:\\..\\", "D:\\"},
      {"\\\\Srv\\Share\\Prog\\..\\..\\", "\\\\Srv\\Share\\"},
      {"C:\\Apps\\.\\Prog\\..", "C:\\Apps"},
      // As Win32 resolves (the agreement test holds these to it on Windows).
      {"Data. .", "C:\\Apps\\Prog\\Data"},
      {"a..\\b.", "C:\\Apps\\Prog\\a.\\b"},
      {"...\\x", "C:\\Apps\\Prog\\..\\x"},
      {"...", "C:\\Apps\\Prog\\"},
      {"c:", "C:\\Apps\\Prog\\"},
      {"D:", "D:\\"},
      {"Data\\nul.txt", "\\\\.\\nul"},
      {"lpt1. ", "\\\\.\\lpt1"},
      {"nullx", "C:\\Apps\\Prog\\nullx"},
      {"\\\\Srv", "\\\\Srv"},
      {"//Srv/Share/x", "\\\\Srv\\Share\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(windows.FullPath(c.path), c.full) << c.path;
  EXPECT_EQ(windows.FullPath(""), std::nullopt);
  EXPECT_EQ(windows.FullPath("  "), std::nullopt);
  // No full path of 260 characters or more, as the "A" calls give none.
  EXPECT_EQ(windows.FullPath("C:\\" + std::string(256, 'x')), "C:\\" + std::string(256, 'x'));
  EXPECT_EQ(windows.FullPath("C:\\" + std::string(257, 'x')), std::nullopt);
  EXPECT_TRUE(windows.ChangeDirectory("C:\\Apps\\Acme."));
  EXPECT_EQ(windows.CurrentDirectory(), "C:\\Apps\\Acme");
}

TEST(SimulatedWindows, DirectoriesAndFilesCompareWithoutCase) {
  TSimulatedWindows windows;
  EXPECT_TRUE(windows.IsDirectory("c:\\APPS\\prog"));
  EXPECT_TRUE(windows.IsDirectory("\\\\srv\\share\\"));
  EXPECT_TRUE(windows.IsDirectory("\\\\Srv\\Share"));  // a share root, written without its backslash
  EXPECT_FALSE(windows.IsDirectory("\\\\Srv"));
  EXPECT_FALSE(windows.IsDirectory("C:\\Apps\\Missing"));
  EXPECT_FALSE(windows.ChangeDirectory("C:\\Apps\\Prog\\prog.exe"));

  // With a record size of 2, "xy" is exactly one record; the reads further down count on that.
  auto out = windows.CreateRecordFile("C:\\Apps\\Prog\\a.cap", 2);
  out->Write("xy");
  out->Close();
  EXPECT_TRUE(windows.FileExists("c:\\apps\\prog\\A.CAP"));
  windows.RenameFile("C:\\Apps\\Prog\\a.cap", "C:\\Apps\\Prog\\b.cap");
  EXPECT_EQ(windows.FileContents("C:\\Apps\\Prog\\b.cap"), "xy");
  EXPECT_FALSE(windows.FileExists("C:\\Apps\\Prog\\a.cap"));
  EXPECT_THROW(windows.RenameFile("C:\\Apps\\Prog\\b.cap", "C:\\Apps\\Prog\\"), EInOutError);
  EXPECT_THROW(windows.CreateRecordFile("C:\\Missing\\a.cap", 2), EInOutError);

  auto in = windows.OpenRecordFile("C:\\Apps\\Prog\\b.cap", 2);
  char record[2];
  in->Read(record);
  // The end shows right after the last record, before any read has failed; reading on then throws.
  EXPECT_TRUE(in->Eof());
  EXPECT_THROW(in->Read(record), EInOutError);
}

TEST(SimulatedWindows, ReplaceFileWritesANewFileUnderTheDirectoryLock) {
  TSimulatedWindows windows;
  // ReplaceFile is given no machine, so the simulated one must be installed for it to work on
  // these files.
  TInstalledOperatingSystem installed(windows);
  const std::string target = "C:\\Apps\\Prog\\old.cap";
  const std::string temporary = "C:\\Apps\\Prog\\temp$$$$.cap";
  windows.SetFileContents(target, "old");
  windows.SetFileContents(temporary, "stale");
  // The stale file blocks a plain creation under that name, yet the replacement below succeeds and
  // leaves no file there.
  EXPECT_THROW(windows.CreateNewRecordFile(temporary, 3), EInOutError);
  ReplaceFile(target, temporary, "C:\\Apps\\Prog\\temp$$$$.ca$", 3, [](TRecordFile& file) { file.Write("new"); });
  EXPECT_EQ(windows.FileContents(target), "new");
  EXPECT_FALSE(windows.FileExists(temporary));

  // The same file under another spelling is passed by for the second name, and refused before
  // anything is removed when both are.
  EXPECT_EQ(windows.FileIdentity("c:\\APPS\\prog\\OLD.CAP"), windows.FileIdentity(target));
  EXPECT_NE(windows.FileIdentity("C:\\Apps\\Prog"), windows.FileIdentity(target));
  // The first name is the target itself in another case, so the new contents have to go through
  // the second one.
  ReplaceFile(target, "c:\\apps\\PROG\\OLD.CAP", temporary, 3, [](TRecordFile& file) { file.Write("two"); });
  EXPECT_EQ(windows.FileContents(target), "two");
  EXPECT_FALSE(windows.FileExists(temporary));
  EXPECT_THROW(ReplaceFile(target, "c:\\apps\\PROG\\OLD.CAP", "C:\\APPS\\prog\\old.cap", 3,
                           [](TRecordFile& file) { file.Write("bad"); }),
               EInOutError);
  EXPECT_EQ(windows.FileContents(target), "two");

  auto lock = windows.TryLockDirectory("c:\\apps\\prog\\");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(windows.TryLockDirectory("C:\\Apps\\Prog"), nullptr);
  // The lock returned here is a temporary, released at the end of the statement, so only the one
  // in `lock` stays held.
  EXPECT_NE(windows.TryLockDirectory("C:\\Apps\\Acme"), nullptr);
  lock.reset();
  EXPECT_NE(windows.TryLockDirectory("C:\\Apps\\Prog"), nullptr);
}
