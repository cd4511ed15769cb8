// SPDX-License-Identifier: MIT
#include "Notices.h"

#include <cstdio>
#include <utility>

namespace {
TMessageHook& InstalledHook() {
  static auto* hook = new TMessageHook();  // usable from end-of-run procedures
  return *hook;
}
}  // namespace

void ShowMessage(std::string_view text) {
  if (const TMessageHook& hook = InstalledHook()) {
    hook(text);
    return;
  }
  // Written by length, since the view need not end in a NUL and may hold one.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

// The old hook is moved out to the caller, who can put it back later.
TMessageHook SetMessageHook(TMessageHook hook) { return std::exchange(InstalledHook(), std::move(hook)); }
