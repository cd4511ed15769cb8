// SPDX-License-Identifier: MIT
#include "Notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Swaps in a hook that collects messages in order, then puts back the one SetMessageHook returned
// and checks that the next message goes to stderr with a newline added.
TEST(Notices, HookCapturesMessagesAndTheDefaultWritesToStderr) {
  std::vector<std::string> shown;
  TMessageHook previous = SetMessageHook([&](std::string_view text) { shown.emplace_back(text); });
  ShowMessage("first");
  ShowMessage("second");
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));

  SetMessageHook(std::move(previous));
  testing::internal::CaptureStderr();
  ShowMessage("to stderr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
  EXPECT_EQ(shown.size(), 2u);
}
