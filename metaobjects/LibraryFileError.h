// SPDX-License-Identifier: MIT
// Why a Qt library or plugin on disk cannot be shown: one line that names the file and the cause.
#pragma once

#include <stdexcept>

class LibraryFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
