// SPDX-License-Identifier: MIT
#include "FaultInjection.h"
#include "InOutError.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

// Runs one fixed sequence of create, two writes, flush, close and rename through a wrapper around
// the native system, and makes a different step fail in each row. The failure must surface as an
// exception, and the file must hold just what the earlier steps wrote.
TEST(FaultInjection, CountsStepsAndFailsAtTheChosenOne) {
  struct Case {
    TFileStep step;
    int occurrence;
    const char* contentsAfter;  // of the file, when it was created
  };
  // With the second write failing, only "ab" from the first has arrived.
  const Case cases[] = {
      {TFileStep::Create, 1, nullptr}, {TFileStep::Write, 1, ""},   {TFileStep::Write, 2, "ab"},
      {TFileStep::Flush, 1, "abcd"},   {TFileStep::Close, 1, "abcd"}, {TFileStep::Rename, 1, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.occurrence);
    TTemporaryDirectory dir;
    TFaultInjectingSystem faulty(NativeOperatingSystem());
    faulty.FailAt(c.step, c.occurrence);
    const std::string path = dir / "f";
    EXPECT_THROW(
        {
          auto file = faulty.CreateRecordFile(path, 2);
          file->Write("ab");
          file->Write("cd");
          file->Flush();
          file->Close();
          faulty.RenameFile(path, dir / "g");
        },
        EInOutError);
    // The failing call is counted too.
    EXPECT_EQ(faulty.Count(c.step), c.occurrence);
    if (c.contentsAfter == nullptr) EXPECT_FALSE(NativeOperatingSystem().FileExists(path));
    else EXPECT_EQ(ReadWholeFile(path), c.contentsAfter);
  }
}
