// SPDX-License-Identifier: MIT
#include "NativeFileNames.h"

#include "InOutError.h"

// Searches the whole stored length for a NUL byte; RefuseNul turns a hit into an error.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

void RefuseNul(const std::string& path) {
  if (HoldsNul(path)) throw EInOutError(path, "a file name must not hold a NUL byte");
}
