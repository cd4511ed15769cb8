// SPDX-License-Identifier: MIT
// The application's report of an error that a window handler did not handle: by default a
// message box with the error's message. Tests install a hook that records the message.
#pragma once

#include <functional>
#include <string>
#include <string_view>

using TErrorReportHook = std::function<void(std::string_view message)>;

void ReportError(std::string_view message);
// Reports the exception being handled; call only inside a catch block.
void ReportCurrentException();
// Installs `hook` (empty for the message box) and returns the one installed before.
TErrorReportHook SetErrorReportHook(TErrorReportHook hook);

// Runs `handler`; an exception it throws goes to the error report instead of escaping into Qt.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ReportCurrentException();
  }
}
