// SPDX-License-Identifier: MIT
// The I/O error of the OS layer and of everything that reads or writes files through it.
#pragma once

#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  // `what` says what failed; the message names the file first, control characters escaped.
  EInOutError(const std::string& fileName, const std::string& what);
  // With the text of a system error number appended.
  static EInOutError FromErrno(const std::string& fileName, const std::string& what, int errorNumber);

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};
