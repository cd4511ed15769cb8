// SPDX-License-Identifier: MIT
// Tests of the native machine of this build on the real file system, each in a fresh temporary
// directory.
#pragma once

#include "InOutError.h"
#include "OperatingSystem.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

class NativeFileTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kRecord = 4;  // the record size of the tests' record files

  TOperatingSystem& os = NativeOperatingSystem();
  TTemporaryDirectory dir;
};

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
