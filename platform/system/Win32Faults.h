// SPDX-License-Identifier: MIT
// Failures of chosen Win32 calls of the native Windows machine on a test's request, so that tests
// reach the paths a real machine takes only while another process holds a file or a disk fails.
#pragma once

#include <functional>

// The rename (MoveFileExA) and the write of a record file (WriteFile).
enum class TWin32Call { Rename, Write };

class TWin32Faults {
 public:
  // Asked before each such call: the error code, as GetLastError gives it, that the call fails
  // with instead of running; 0 lets it run.
  using TAnswer = std::function<unsigned long(TWin32Call call)>;

  // Installs `answer` (empty for none) and returns the one installed before. Not while other
  // threads make the calls.
  static TAnswer Install(TAnswer answer);
  // The installed answer for `call`; 0 when none is installed.
  static unsigned long Injected(TWin32Call call);
};
