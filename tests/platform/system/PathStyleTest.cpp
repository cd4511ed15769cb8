// SPDX-License-Identifier: MIT
#include "OperatingSystem.h"

#include <gtest/gtest.h>

// Runs NameStart over a table of paths and checks the index where the file name begins: one past
// the last separator, or 0 without one. The colon in "C:prog.cap" counts, giving 2; "/" gives 1,
// its own length, so the name is empty.
TEST(PathStyle, NameStartIsBehindTheLastSeparatorThatTheMachineReads) {
  struct Case {
    const TPathStyle& style;
    const char* path;
    std::size_t nameStart;
  };
  const Case cases[] = {
      {WindowsPathStyle, "C:\\Apps\\prog.cap", 8},
      {WindowsPathStyle, "C:prog.cap", 2},
      {WindowsPathStyle, "C:\\Apps/prog.cap", 8},  // Win32 takes either slash
      {WindowsPathStyle, "sub/dir\\x", 8},
      {WindowsPathStyle, "\\\\srv\\share\\x", 12},
      {WindowsPathStyle, "prog.cap", 0},
      {WindowsPathStyle, "", 0},
      {PosixPathStyle, "/apps/prog.cap", 6},
      {PosixPathStyle, "/", 1},
      {PosixPathStyle, "sub\\dir:x", 0},  // both are plain characters of a name
      {PosixPathStyle, "prog.cap", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NameStart(c.path, c.style), c.nameStart) << c.path;
}
