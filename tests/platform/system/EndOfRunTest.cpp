// SPDX-License-Identifier: MIT
#include "EndOfRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
void LibraryDown() { std::fputs("library down\n", stderr); }
void FrameworkDown() { std::fputs("framework down\n", stderr); }
// Stands for what a library builds on first use, after the first registration.
struct LateStatic {
  ~LateStatic() { std::fputs("late static gone\n", stderr); }
};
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

// Through std::exit alone the static would go first, and a procedure that uses it would meet
// it freed.
TEST(EndOfRunDeathTest, EndRunRunsTheProceduresOnceWhileLaterStaticsStillStand) {
  EXPECT_EXIT(
      {
        AtEndOfRun(LibraryDown);
        AtEndOfRun(FrameworkDown);
        static LateStatic late;
        EndRun(3);
      },
      testing::ExitedWithCode(3), "^framework down\nlibrary down\nlate static gone\n$");
}
