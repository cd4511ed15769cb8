// SPDX-License-Identifier: MIT
// Tests of the native machine of this build on the real file system, each in a fresh temporary
// directory.
#pragma once

#include "InOutError.h"
#include "OperatingSystem.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

// The message of the I/O error that `action` raises (it names the file and what failed), or
// "no error".
template <class F>
std::string ErrorOf(F&& action) {
  try {
    action();
  } catch (const EInOutError& error) {
    return error.what();
  }
  return "no error";
}

class NativeFileTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kRecord = 4;  // the record size of the tests' record files

  TOperatingSystem& os = NativeOperatingSystem();
  TTemporaryDirectory dir;

  // Creating a new record file under each of `names` fails, and says so.
  void ExpectCreateNewRefuses(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      SCOPED_TRACE(name);
      const std::string message = ErrorOf([&] { os.CreateNewRecordFile(dir / name, kRecord); });
      EXPECT_NE(message.find("cannot create a new file"), std::string::npos) << message;
    }
  }

  // What is written to a new record file at `path` is there once the file is closed.
  void ExpectWrittenOnClose(TRecordFile& out, const std::string& path) {
    out.Write("abcd");
    out.Close();
    EXPECT_EQ(ReadWholeFile(path), "abcd");
  }
};
