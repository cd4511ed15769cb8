// SPDX-License-Identifier: MIT
#include "InOutError.h"

#include "MessageText.h"

#include <cstring>

// A message may be shown on a terminal: the names in it are escaped (again harmlessly, when
// `what` holds an escaped message already).
EInOutError::EInOutError(const std::string& fileName, const std::string& what)
    : std::runtime_error("\"" + EscapedControlCharacters(fileName) + "\": " + EscapedControlCharacters(what)),
      fileName_(fileName) {}

EInOutError EInOutError::FromErrno(const std::string& fileName, const std::string& what, int errorNumber) {
  return EInOutError(fileName, what + " (" + std::strerror(errorNumber) + ")");
}
