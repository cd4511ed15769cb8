// SPDX-License-Identifier: MIT
#include "SimulatedWindows.h"
#include "TemporaryDirectory.h"
#include "Utility.h"
#include "WindowsTestMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The directory part includes the drive and does not follow it: "c:\x" gives the drive "c:" and
// the directory "c:\", so the two columns are not meant to be joined.
struct PartCase {
  const char* path;
  const char* drive;
  const char* directory;
};

// `result` leads from the directory `base` to the directory `target`.
struct RelativeCase {
  const char* target;
  const char* base;
  const char* result;
};

// AbsolutePath rows; the base may hold "$", which stands for the test's own directory.
struct AbsoluteCase {
  // Owned strings rather than literals, because the POSIX rows are put together at run time from
  // the temporary directory's path.
  std::string path;
  std::string base;
  std::string result;
};

}  // namespace

// ---- Windows style, on a simulated Windows machine ----------------------------------------

TEST(WindowsPaths, DrivePartAndDirectoryPart) {
  // The directory part ends after the last separator, so "C:\Apps\Prog" gives "C:\Apps\": without
  // a closing separator the last name counts as a file. The short forms are the ones easily
  // broken. "c:x" has the drive "c:" but a bare "c:" has none, and a server without a share,
  // "\\srv", counts as a drive whose directory is "\\".
  const PartCase cases[] = {
      {"c:\\x", "c:", "c:\\"},
      {"c:x", "c:", "c:"},
      {"c:", "", "c:"},
      {"\\\\srv\\share\\dir", "\\\\srv\\share", "\\\\srv\\share\\"},
      {"\\\\srv\\share\\", "\\\\srv\\share", "\\\\srv\\share\\"},
      {"\\\\srv\\", "\\\\srv", "\\\\srv\\"},
      {"\\\\srv", "\\\\srv", "\\\\"},
      {"C:\\Apps\\Prog\\prog.exe", "C:", "C:\\Apps\\Prog\\"},
      {"C:\\Apps\\Prog", "C:", "C:\\Apps\\"},
      {"b.exe", "", ""},
      {"", "", ""},
  };
  for (const PartCase& c : cases) {
    EXPECT_EQ(DrivePart(c.path, WindowsPathStyle), c.drive) << c.path;
    EXPECT_EQ(DirectoryPart(c.path, WindowsPathStyle), c.directory) << c.path;
  }
}

TEST(WindowsPaths, RelativePath) {
  // Both arguments are taken as directories, with or without a closing backslash, and the result
  // is in lower case and ends in one. From "C:\Apps\Prog\Bin\" to "C:\Apps\" takes two steps up.
  // Names are compared whole, so "Program" shares nothing with "Prog". Across drives there is no
  // relative way, and the full target comes back. Equal directories give ".\" and not an empty
  // string.
  const RelativeCase cases[] = {
      {"C:\\Apps\\Prog\\", "C:\\Apps\\Prog", ".\\"},
      {"C:\\Apps\\Prog\\", "c:\\apps\\prog\\", ".\\"},
      {"C:\\Apps\\Acme\\", "C:\\Apps\\Prog\\", "..\\acme\\"},
      {"C:\\Apps\\Prog\\Data", "C:\\Apps\\Prog\\", "data\\"},
      {"C:\\Apps\\", "C:\\Apps\\Prog\\Bin\\", "..\\..\\"},
      {"C:\\Apps\\", "C:\\", "apps\\"},
      {"C:\\Apps\\Program\\", "C:\\Apps\\Prog\\", "..\\program\\"},
      {"D:\\Data", "C:\\Apps\\Prog\\", "d:\\data\\"},
      {"\\\\Srv\\Share\\A\\", "\\\\srv\\share\\B\\", "..\\a\\"},
      {"abc", "xyz", "..\\abc\\"},
      {"", "", ".\\"},
  };
  for (const RelativeCase& c : cases)
    EXPECT_EQ(RelativePath(c.target, c.base, WindowsPathStyle), c.result) << c.target << " from " << c.base;
}

// On the simulated machine, and in the Windows build on real Win32 as well.
class WindowsMachine : public ::testing::TestWithParam<TMachineKind> {
 protected:
  // Declared before `windows`, which is bound to a part of it: members are initialized in order of
  // declaration.
  TWindowsTestMachine machine{GetParam()};
  TOperatingSystem& windows = machine.Machine();
};

// Runs each TEST_P of WindowsMachine once for every kind that WindowsMachineKinds() lists.
INSTANTIATE_TEST_SUITE_P(Machines, WindowsMachine, ::testing::ValuesIn(WindowsMachineKinds()), MachineKindName);

TEST_P(WindowsMachine, AbsolutePathLeavesTheCurrentDirectory) {
  // Letter case counts in these comparisons. A path with its own drive and root comes back
  // untouched, and "\Data\" merely gains the base's drive or share, while "Data" or "..\Acme\"
  // comes back resolved and in lower case. An empty path stays empty and does not turn into the
  // base.
  const AbsoluteCase cases[] = {
      {"D:\\Data\\", "C:\\Apps\\Prog\\", "D:\\Data\\"},
      {"\\\\Srv\\Share\\X", "C:\\Apps\\Prog\\", "\\\\Srv\\Share\\X"},
      {"\\Data\\", "C:\\Apps\\Prog\\", "C:\\Data\\"},
      {"\\Data\\", "\\\\Srv\\Share\\Prog\\", "\\\\Srv\\Share\\Data\\"},
      {".\\", "C:\\Apps\\Prog\\", "c:\\apps\\prog\\"},
      {"..\\Acme\\", "C:\\Apps\\Prog\\", "c:\\apps\\acme\\"},
      {"Data", "C:\\Apps\\Prog\\", "c:\\apps\\prog\\data"},
      {"\\D", "C:\\Apps\\Prog\\", "c:\\d"},
      {"/Data/", "C:\\Apps\\Prog\\", "c:\\data\\"},
      {"c:", "C:\\Apps\\Prog\\", "c:\\apps\\prog"},
      {"..\\Acme\\", "C:\\Apps\\Prog", "c:\\apps\\acme\\"},
      // A base that cannot be entered: resolved against the current directory as it was.
      {"Data", "C:\\Missing\\", "d:\\data\\data"},
      {"", "C:\\Apps\\Prog\\", ""},
  };
  // A different drive from the usable bases, so a path resolved against the wrong directory shows:
  // "Data" would give "d:\data\data", which is right just for the base that is missing.
  ASSERT_TRUE(windows.ChangeDirectory("D:\\Data"));
  for (const AbsoluteCase& c : cases) {
    EXPECT_EQ(AbsolutePath(c.path, c.base), c.result) << c.path << " against " << c.base;
    // Checked after every row, so a call that does not return is reported with its own path before
    // it can disturb the next row.
    EXPECT_EQ(windows.CurrentDirectory(), "D:\\Data") << c.path;
  }
}

TEST_P(WindowsMachine, DirectoryExistsOfADirectoryAFileAndNothing) {
  // The file has to exist, or the false answer for it below would prove no more than the one for
  // "C:\Nothing".
  machine.MakeFile("C:\\Apps\\Prog\\readme.txt");
  ASSERT_TRUE(windows.ChangeDirectory("D:\\Data"));
  EXPECT_TRUE(DirectoryExists("c:\\apps\\prog\\"));
  EXPECT_TRUE(DirectoryExists("D:\\"));
  EXPECT_FALSE(DirectoryExists("C:\\Apps\\Prog\\readme.txt"));
  EXPECT_FALSE(DirectoryExists("C:\\Nothing"));
  // An empty path is not read as the current directory, which does exist here.
  EXPECT_FALSE(DirectoryExists(""));
  EXPECT_EQ(windows.CurrentDirectory(), "D:\\Data");
}

TEST_P(WindowsMachine, ProgramDirectoryOfTheRunningProgram) {
  // The second program lies in the root of its drive, where the directory is "D:\" and keeps its
  // backslash.
  for (const char* program : {"C:\\Apps\\Prog\\prog.exe", "D:\\prog.exe"}) {
    SCOPED_TRACE(program);
    // Where the machine cannot put a program at this path the row is passed over; the checks after
    // the loop still run.
    if (!machine.PlaceProgram(program)) continue;
    EXPECT_EQ(windows.ProgramFile(), program);
    EXPECT_EQ(ProgramDirectory(), DirectoryPart(program, WindowsPathStyle));
  }
  // The installed machine's style is the default one.
  EXPECT_EQ(DrivePart("C:\\Apps"), "C:");
  EXPECT_EQ(RelativePath("C:\\Apps\\Acme\\", "C:\\Apps\\Prog\\"), "..\\acme\\");
}

// ---- POSIX style, the native style of the POSIX build, on the real file system ------------

TEST(PosixPaths, DrivePartAndDirectoryPart) {
  // This style knows no drives: "//srv/share/dir" keeps its server and share in the directory
  // part, and "c:\x" is a plain file name like "b.exe".
  const PartCase cases[] = {
      {"/x", "", "/"},
      {"/", "", "/"},
      {"//srv/share/dir", "", "//srv/share/"},
      {"/apps/prog/prog", "", "/apps/prog/"},
      {"/apps/prog", "", "/apps/"},
      {"b.exe", "", ""},
      {"c:\\x", "", ""},  // neither colon nor backslash means anything here
      {"c:", "", ""},
  };
  for (const PartCase& c : cases) {
    EXPECT_EQ(DrivePart(c.path, PosixPathStyle), c.drive) << c.path;
    EXPECT_EQ(DirectoryPart(c.path, PosixPathStyle), c.directory) << c.path;
  }
#ifndef _WIN32
  EXPECT_EQ(DirectoryPart("/apps/prog/prog"), "/apps/prog/");  // native default
#endif
}

TEST(PosixPaths, RelativePathKeepsCase) {
  // Case makes names differ: "/Apps/Prog/" and "/apps/prog/" share just the root, so the way is
  // two steps up and two down again.
  const RelativeCase cases[] = {
      {"/Apps/Prog/", "/Apps/Prog", "./"},
      {"/Apps/Prog/", "/apps/prog/", "../../Apps/Prog/"},
      {"/Apps/Acme/", "/Apps/Prog/", "../Acme/"},
      {"/Apps/Prog/Data", "/Apps/Prog/", "Data/"},
      {"/Apps/", "/Apps/Prog/Bin/", "../../"},
      {"/Apps/", "/", "Apps/"},
      {"/Apps/Program/", "/Apps/Prog/", "../Program/"},
      {"abc", "xyz", "../abc/"},
      {"", "", "./"},
  };
  for (const RelativeCase& c : cases) {
    EXPECT_EQ(RelativePath(c.target, c.base, PosixPathStyle), c.result) << c.target << " from " << c.base;
#ifndef _WIN32
    EXPECT_EQ(RelativePath(c.target, c.base), c.result) << "native style";
#endif
  }
}

// The native machine with POSIX rules; on Windows its rules are those of WindowsMachine/Win32.
#ifndef _WIN32
class PosixFileSystem : public ::testing::Test {
 protected:
  // `before` is read once the tree stands; TearDown compares against it.
  void SetUp() override {
    std::filesystem::create_directories(dir / "Apps/Prog");
    std::filesystem::create_directories(dir / "Apps/Acme");
    WriteWholeFile(dir / "Apps/Prog/prog", "");
    before = std::filesystem::current_path().string();
  }
  // Every test has to end where it began. Guards local to a test body have already run by now, so
  // the tests that move away pass this check too.
  void TearDown() override { EXPECT_EQ(std::filesystem::current_path().string(), before); }

  TTemporaryDirectory dir;
  std::string before;
};

TEST_F(PosixFileSystem, AbsolutePathLeavesTheCurrentDirectory) {
  const std::string root = dir.Path();
  const std::string prog = root + "/Apps/Prog/";
  // Traced for "../../Apps/./Prog/x/../": two steps up from Prog reach the root, then Apps and
  // Prog are entered, and "x" is cancelled by the ".." after it although no such directory exists.
  // A closing slash is kept when the path has one, and "../.." gives the root without one.
  const AbsoluteCase cases[] = {
      {"/Data/", prog, "/Data/"},
      {"/D", prog, "/D"},
      {"./", prog, prog},
      {"../Acme/", prog, root + "/Apps/Acme/"},
      {"Data", prog, root + "/Apps/Prog/Data"},
      {"../../Apps/./Prog/x/../", prog, prog},
      {"../..", prog, root},
      {"", prog, ""},
  };
  for (const AbsoluteCase& c : cases) EXPECT_EQ(AbsolutePath(c.path, c.base), c.result) << c.path;

  // A base that cannot be entered: resolved against the current directory as it was.
  EXPECT_EQ(AbsolutePath("Data", root + "/Missing/"), before + "/Data");
}

TEST_F(PosixFileSystem, DirectoryExistsOfADirectoryAFileAndNothing) {
  EXPECT_TRUE(DirectoryExists(dir / "Apps/Prog/"));
  EXPECT_TRUE(DirectoryExists(dir / "Apps"));
  EXPECT_FALSE(DirectoryExists(dir / "Apps/Prog/prog"));
  EXPECT_FALSE(DirectoryExists(dir / "Nothing"));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST_F(PosixFileSystem, ProgramDirectoryHoldsTheRunningProgram) {
  const std::string directory = ProgramDirectory();
  // Must hold before back() is called, which is undefined for an empty string.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
  // For a path ending in a slash, parent_path() merely drops that slash, so this compares the
  // program's own directory and not the one above it.
  EXPECT_EQ(std::filesystem::path(directory).parent_path(),
            std::filesystem::canonical("/proc/self/exe").parent_path());
}

TEST_F(PosixFileSystem, ACurrentDirectoryThatItsNameNoLongerReachesIsReturnedTo) {
  // Deeper than the longest path the system takes: left by a relative step, its full name
  // can never enter it again.
  const std::string name(200, 'd');
  // 25 levels of 200 characters and a slash make 5025 characters, beyond the 4096 that Linux takes
  // in one path.
  constexpr int kDepth = 25;
  // Climbs out one level at a time and removes each directory as soon as it has been left, when it
  // is empty. No step uses the full name, which is too long to work.
  struct TBack {
    std::string to;
    std::string name;
    ~TBack() {
      std::error_code ignored;  // a failed test may have left the depth; it still gets back
      for (int i = 0; i < kDepth; ++i) {
        std::filesystem::current_path("..", ignored);
        std::filesystem::remove(name, ignored);
      }
      std::filesystem::current_path(to, ignored);
    }
  };
  std::filesystem::current_path(dir.Path());
  for (int i = 0; i < kDepth; ++i) {
    std::filesystem::create_directory(name);
    std::filesystem::current_path(name);
  }
  // Created at the bottom, because its destructor climbs exactly kDepth levels.
  TBack back{before, name};
  // The identity tells whether the process is still in the same directory without needing a usable
  // name for it.
  const auto deep = OS().FileIdentity(".");
  ASSERT_TRUE(deep.has_value());
  const std::string prog = dir.Path() + "/Apps/Prog/";
  EXPECT_TRUE(DirectoryExists(prog));
  EXPECT_EQ(OS().FileIdentity("."), deep) << "moved";
  EXPECT_EQ(AbsolutePath("Data", prog), prog + "Data");
  EXPECT_EQ(OS().FileIdentity("."), deep) << "moved";
}

TEST_F(PosixFileSystem, AnUnreadableCurrentDirectoryIsNeverLeft) {
  // The current directory is deleted under the process; nothing could bring it back.
  std::filesystem::create_directory(dir / "Gone");
  // Goes back by the full name saved in SetUp. It exists before the directory is entered, so a
  // failed assertion below still leads back.
  struct TBack {
    std::string to;
    ~TBack() { std::filesystem::current_path(to); }
  } back{before};
  std::filesystem::current_path(dir / "Gone");
  std::filesystem::remove(dir / "Gone");
  // The rest of the test means something only while the current directory really cannot be read.
  ASSERT_EQ(OS().CurrentDirectory(), std::nullopt);

  const std::string prog = dir.Path() + "/Apps/Prog/";
  EXPECT_TRUE(DirectoryExists(prog));
  // Had the call ended in some other directory, that one would have a name to return.
  EXPECT_EQ(OS().CurrentDirectory(), std::nullopt) << "moved";
  EXPECT_FALSE(DirectoryExists(prog + "prog"));
  EXPECT_FALSE(DirectoryExists(dir / "Nothing"));
  EXPECT_EQ(AbsolutePath("Data", prog), prog + "Data");
  // The base is still honoured with no way back: "../Acme/" steps out of Prog and into Apps/Acme.
  EXPECT_EQ(AbsolutePath("../Acme/", prog), dir.Path() + "/Apps/Acme/");
  EXPECT_EQ(AbsolutePath("/D", prog), "/D");
  EXPECT_EQ(OS().CurrentDirectory(), std::nullopt) << "moved";
}
#endif
