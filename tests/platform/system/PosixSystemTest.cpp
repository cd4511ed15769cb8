#include "InOutError.h"
#include "OperatingSystem.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr std::size_t kRecord = 4;

class PosixSystemTest : public ::testing::Test {
 protected:
  TOperatingSystem& os = NativeOperatingSystem();
  TTemporaryDirectory dir;
};

// The message of an I/O error names the file and what failed.
template <class F>
std::string ErrorOf(F&& action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST_F(PosixSystemTest, RecordFilesWriteAndReadWholeRecords) {
  const std::string path = dir / "records";
  auto out = os.CreateRecordFile(path, kRecord);
  out->Write("abcd");
  out->Write("efgh");
  out->Flush();
  out->Close();
  EXPECT_EQ(ReadWholeFile(path), "abcdefgh");

  auto in = os.OpenRecordFile(path, kRecord);
  char record[kRecord];
  EXPECT_FALSE(in->Eof());
  in->Read(record);
  EXPECT_EQ(std::string(record, kRecord), "abcd");
  in->Read(record);
  EXPECT_EQ(std::string(record, kRecord), "efgh");
  EXPECT_TRUE(in->Eof());
  EXPECT_NE(ErrorOf([&] { in->Read(record); }).find("read beyond end of file"), std::string::npos);
  in->Close();
}

TEST_F(PosixSystemTest, CreateEmptiesAnExistingFile) {
  const std::string path = dir / "records";
  WriteWholeFile(path, "old contents");
  os.CreateRecordFile(path, kRecord)->Close();
  EXPECT_EQ(ReadWholeFile(path), "");
}

TEST_F(PosixSystemTest, IncompleteLastRecordIsAReadPastTheEnd) {
  const std::string path = dir / "records";
  WriteWholeFile(path, "abcdef");
  auto in = os.OpenRecordFile(path, kRecord);
  char record[kRecord];
  in->Read(record);
  EXPECT_FALSE(in->Eof());
  const std::string message = ErrorOf([&] { in->Read(record); });
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("read beyond end of file"), std::string::npos) << message;
}

TEST_F(PosixSystemTest, FailuresNameTheFileAndWhatFailed) {
  struct Case {
    const char* name;
    std::string path;
    bool create;
    const char* what;
  };
  std::filesystem::create_directory(dir / "sub");
  const Case cases[] = {
      {"open of a missing file", dir / "missing", false, "cannot open for reading"},
      {"open of a directory", dir / "sub", false, "cannot open for reading"},
      {"create in a missing directory", dir / "nowhere/file", true, "cannot create"},
      {"create over a directory", dir / "sub", true, "cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = ErrorOf([&] {
      if (c.create) os.CreateRecordFile(c.path, kRecord);
      else os.OpenRecordFile(c.path, kRecord);
    });
    EXPECT_EQ(message.find("\"" + c.path + "\""), 0u) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

TEST_F(PosixSystemTest, RenameReplacesAnExistingFileAndNamesBothPathsOnFailure) {
  const std::string from = dir / "new";
  const std::string to = dir / "old";
  WriteWholeFile(from, "new");
  WriteWholeFile(to, "old");
  os.RenameFile(from, to);
  EXPECT_EQ(ReadWholeFile(to), "new");
  EXPECT_FALSE(os.FileExists(from));

  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory(dir / "sub/inner");
  WriteWholeFile(from, "again");
  const std::string message = ErrorOf([&] { os.RenameFile(from, dir / "sub"); });
  EXPECT_NE(message.find(from), std::string::npos) << message;
  EXPECT_NE(message.find(dir / "sub"), std::string::npos) << message;
  EXPECT_EQ(ReadWholeFile(from), "again");
}

TEST_F(PosixSystemTest, FileTestsTellFilesDirectoriesAndNothingApart) {
  WriteWholeFile(dir / "file", "x");
  std::filesystem::create_directory(dir / "sub");
  EXPECT_TRUE(os.FileExists(dir / "file"));
  EXPECT_FALSE(os.IsDirectory(dir / "file"));
  EXPECT_FALSE(os.FileExists(dir / "sub"));
  EXPECT_TRUE(os.IsDirectory(dir / "sub"));
  EXPECT_FALSE(os.FileExists(dir / "none"));
  EXPECT_FALSE(os.IsDirectory(dir / "none"));
  EXPECT_TRUE(os.RemoveFile(dir / "file"));
  EXPECT_FALSE(os.RemoveFile(dir / "file"));
}

TEST_F(PosixSystemTest, FullPathIsLexicalAndKeepsATrailingSeparator) {
  struct Case {
    std::string path;
    std::string full;
  };
  const std::string cwd = *os.CurrentDirectory();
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
  EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe"));
}
