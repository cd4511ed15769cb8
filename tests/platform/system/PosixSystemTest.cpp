// SPDX-License-Identifier: MIT
// The native machine with POSIX rules: full paths, long paths, the program's own file.
#include "NativeFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Holds the native machine's path calls to POSIX rules. Expected full paths are built from the
// directory the process starts in, while the long-path test makes real directories and works
// inside them. The fixture adds nothing to its base.
class PosixSystemTest : public NativeFileTest {};

}  // namespace

TEST_F(PosixSystemTest, FullPathIsLexicalAndKeepsATrailingSeparator) {
  struct Case {
    std::string path;
    std::string full;
  };
  const std::string cwd = *os.CurrentDirectory();
  // A slash at index 0 must be kept: /tmp gives /, while /home/me gives /home.
  const std::string parent = cwd == "/" ? "/" : cwd.substr(0, cwd.rfind('/') == 0 ? 1 : cwd.rfind('/'));
  const Case cases[] = {
      {"/a/b/../c/./d/", "/a/c/d/"},
      {"/a/b/..", "/a"},
      {"/../..", "/"},
      {"//x//y", "/x/y"},
      {"./", cwd == "/" ? "/" : cwd + "/"},
      {"name", (cwd == "/" ? "" : cwd) + "/name"},
      {"../", parent == "/" ? "/" : parent + "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(os.FullPath(c.path), c.full) << c.path;
  EXPECT_EQ(os.FullPath(""), std::nullopt);
}

TEST_F(PosixSystemTest, PathsLongerThanTheOldBuffersWork) {
  std::string deep = dir.Path();
  while (deep.size() < 600) {
    deep += "/directory-with-a-rather-long-name";
    ASSERT_TRUE(std::filesystem::create_directory(deep));
  }
  const std::string saved = *os.CurrentDirectory();
  ASSERT_TRUE(os.ChangeDirectory(deep));
  EXPECT_EQ(os.CurrentDirectory(), deep);
  EXPECT_EQ(os.FullPath("x/../y"), deep + "/y");
  // The current directory belongs to the whole process, so later tests would otherwise start
  // inside the temporary one.
  ASSERT_TRUE(os.ChangeDirectory(saved));

  const std::string file = deep + "/records";
  auto out = os.CreateRecordFile(file, kRecord);
  out->Write("abcd");
  out->Close();
  EXPECT_TRUE(os.FileExists(file));
}

TEST_F(PosixSystemTest, ProgramFileIsTheRunningExecutable) {
  const std::string program = os.ProgramFile();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.front(), '/');
  // Compares the files rather than their names, so a link in either path does no harm.
  EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe"));
}
