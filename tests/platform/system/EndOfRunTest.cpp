#include "EndOfRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
void LibraryDown() { std::fputs("library down\n", stderr); }
void FrameworkDown() { std::fputs("framework down\n", stderr); }
void RegistersLate() {
  std::fputs("late\n", stderr);
  AtEndOfRun(LibraryDown);
}
}  // namespace

TEST(EndOfRunDeathTest, ProceduresRunNewestFirstOnceEachAtExit) {
  EXPECT_EXIT(
      {
        AtEndOfRun(LibraryDown);
        AtEndOfRun(FrameworkDown);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^framework down\nlibrary down\n$");
}

TEST(EndOfRunDeathTest, AProcedureRegisteredWhileRunningStillRuns) {
  EXPECT_EXIT(
      {
        AtEndOfRun(FrameworkDown);
        AtEndOfRun(RegistersLate);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^late\nlibrary down\nframework down\n$");
}
