// SPDX-License-Identifier: MIT
// The native machine of this build on the real file system: what holds on every machine.
#include "NativeFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// Runs the native operating system object on real files in the fixture's directory. Contents are
// prepared and checked with whole-file helpers, apart from the record calls under test, and
// ErrorOf hands back the message of a failure so that its wording can be checked. The test data
// count on records of four bytes. Queries answer false or nothing for a path they cannot use,
// while opening, creating, locking and renaming throw.
class NativeSystemTest : public NativeFileTest {};

}  // namespace

TEST_F(NativeSystemTest, RecordFilesWriteAndReadWholeRecords) {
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
  // Reading on after Eof is an error, not a short or empty record.
  EXPECT_NE(ErrorOf([&] { in->Read(record); }).find("read beyond end of file"), std::string::npos);
  in->Close();
}

TEST_F(NativeSystemTest, CreateEmptiesAnExistingFile) {
  const std::string path = dir / "records";
  WriteWholeFile(path, "old contents");
  // Nothing is written before Close, so it is the creation itself that must empty the file.
  os.CreateRecordFile(path, kRecord)->Close();
  EXPECT_EQ(ReadWholeFile(path), "");
}

TEST_F(NativeSystemTest, IncompleteLastRecordIsAReadPastTheEnd) {
  const std::string path = dir / "records";
  // Six bytes make one whole record and two bytes over. After the first read Eof is still false,
  // because bytes remain, yet the next read fails as if at the end. A loop that tests only Eof
  // therefore meets the error on such a file.
  WriteWholeFile(path, "abcdef");
  auto in = os.OpenRecordFile(path, kRecord);
  char record[kRecord];
  in->Read(record);
  EXPECT_FALSE(in->Eof());
  const std::string message = ErrorOf([&] { in->Read(record); });
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("read beyond end of file"), std::string::npos) << message;
}

TEST_F(NativeSystemTest, FailuresNameTheFileAndWhatFailed) {
  struct Case {
    const char* name;
    std::string path;
    bool create;
    const char* what;
  };
  // Must exist before the rows run, since two of them use it as a directory standing where a file
  // is expected.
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
    // Position 0 means that the message begins with the quoted path.
    EXPECT_EQ(message.find("\"" + c.path + "\""), 0u) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

TEST_F(NativeSystemTest, RenameReplacesAnExistingFileAndNamesBothPathsOnFailure) {
  const std::string from = dir / "new";
  const std::string to = dir / "old";
  WriteWholeFile(from, "new");
  WriteWholeFile(to, "old");
  os.RenameFile(from, to);
  EXPECT_EQ(ReadWholeFile(to), "new");
  EXPECT_FALSE(os.FileExists(from));

  // A file cannot take the place of a directory, and the inner one keeps the target from being
  // empty as well, so the rename has to fail.
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory(dir / "sub/inner");
  WriteWholeFile(from, "again");
  const std::string message = ErrorOf([&] { os.RenameFile(from, dir / "sub"); });
  EXPECT_NE(message.find(from), std::string::npos) << message;
  EXPECT_NE(message.find(dir / "sub"), std::string::npos) << message;
  // A failed rename must leave the source with its contents.
  EXPECT_EQ(ReadWholeFile(from), "again");
}

TEST_F(NativeSystemTest, FileTestsTellFilesDirectoriesAndNothingApart) {
  WriteWholeFile(dir / "file", "x");
  std::filesystem::create_directory(dir / "sub");
  EXPECT_TRUE(os.FileExists(dir / "file"));
  EXPECT_FALSE(os.IsDirectory(dir / "file"));
  // Existing is not enough: FileExists is true for files only, so a caller who accepts either must
  // ask both questions.
  EXPECT_FALSE(os.FileExists(dir / "sub"));
  EXPECT_TRUE(os.IsDirectory(dir / "sub"));
  EXPECT_FALSE(os.FileExists(dir / "none"));
  EXPECT_FALSE(os.IsDirectory(dir / "none"));
  EXPECT_TRUE(os.RemoveFile(dir / "file"));
  // Removing a file that is already gone is reported by the result, not by an exception.
  EXPECT_FALSE(os.RemoveFile(dir / "file"));
}

// Every call refuses a path cut short by a NUL byte: it would name another file.
TEST_F(NativeSystemTest, APathWithANulByteNamesNoFile) {
  using namespace std::string_literals;
  WriteWholeFile(dir / "file", "x");
  // The s suffix keeps the NUL and the tail in the string. Cut at the NUL, the path would name the
  // file just written, so a call that lost the tail would find it and give itself away.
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
  // Cut short, this one would name the existing test directory, and the lock could succeed.
  EXPECT_THROW(os.TryLockDirectory(dir.Path() + "\0x"s), EInOutError);
  EXPECT_THROW(os.RenameFile(dir / "file", path), EInOutError);
  // Shows that none of the calls above removed, emptied or renamed the file with the shorter name.
  EXPECT_EQ(ReadWholeFile(dir / "file"), "x");
}
