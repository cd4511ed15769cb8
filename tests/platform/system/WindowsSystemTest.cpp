// SPDX-License-Identifier: MIT
// The native machine with Windows rules: full paths, long paths, the program's own file.
#include "NativeFileTest.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

class WindowsSystemTest : public NativeFileTest {
 protected:
  void SetUp() override { saved = *os.CurrentDirectory(); }
  void TearDown() override { EXPECT_TRUE(os.ChangeDirectory(saved)); }

  std::string saved;
};

// The long-path form of a path, for the wide calls that take it.
std::wstring LongForm(const std::string& path) {
  const std::string text = "\\\\?\\" + path;
  return std::wstring(text.begin(), text.end());
}

}  // namespace

TEST_F(WindowsSystemTest, FullPathResolvesAgainstTheCurrentDirectory) {
  ASSERT_TRUE(CreateDirectoryA((dir / "Sub").c_str(), nullptr));
  ASSERT_TRUE(os.ChangeDirectory(dir / "Sub"));
  const std::string sub = dir / "Sub";
  const std::string drive = sub.substr(0, 2);
  struct Case {
    std::string path;
    std::string full;
  };
  const Case cases[] = {
      {".\\", sub + "\\"},
      {"..\\", dir / ""},
      {"name", sub + "\\name"},
      {"a/b\\..\\c", sub + "\\a\\c"},
      {"\\x\\y", drive + "\\x\\y"},
      {"C:\\a\\b\\..\\c\\.\\d\\", "C:\\a\\c\\d\\"},
      {"C:\\..\\..", "C:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(os.FullPath(c.path), c.full) << c.path;
  EXPECT_EQ(os.FullPath(""), std::nullopt);
  EXPECT_EQ(os.CurrentDirectory(), sub);
}

TEST_F(WindowsSystemTest, PathsBeyondTheAnsiLimitFailAsResults) {
  // Made through the wide calls with the long-path prefix, which the "A" calls do not take.
  std::string deep = dir.Path();
  while (deep.size() < 300) {
    deep += "\\directory-with-a-rather-long-name";
    ASSERT_TRUE(CreateDirectoryW(LongForm(deep).c_str(), nullptr)) << deep;
  }
  EXPECT_FALSE(os.ChangeDirectory(deep));
  EXPECT_EQ(os.CurrentDirectory(), saved);
  EXPECT_EQ(os.FullPath(deep + "\\x"), std::nullopt);
  EXPECT_FALSE(os.IsDirectory(deep));
  EXPECT_THROW(os.CreateRecordFile(deep + "\\records", 4), EInOutError);
  EXPECT_THROW(os.OpenRecordFile(deep + "\\records", 4), EInOutError);
  EXPECT_FALSE(os.RemoveFile(deep + "\\records"));
  // Remove what the temporary directory's clean-up cannot reach.
  while (deep.size() > dir.Path().size()) {
    RemoveDirectoryW(LongForm(deep).c_str());
    deep.erase(deep.rfind('\\'));
  }
}

TEST_F(WindowsSystemTest, ProgramFileIsTheRunningExecutable) {
  std::string expected = KALEIDEX_TEST_PROGRAM;
  for (char& c : expected)
    if (c == '/') c = '\\';
  EXPECT_EQ(LowerAscii(os.ProgramFile()), LowerAscii(expected));
}
