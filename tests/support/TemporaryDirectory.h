// SPDX-License-Identifier: MIT
// A fresh directory for one test, removed with everything in it when the object goes.
#pragma once

#include <string>

class TTemporaryDirectory {
 public:
  TTemporaryDirectory();
  ~TTemporaryDirectory();
  TTemporaryDirectory(const TTemporaryDirectory&) = delete;
  TTemporaryDirectory& operator=(const TTemporaryDirectory&) = delete;

  // The directory's full path, without a trailing separator.
  const std::string& Path() const { return path_; }
  // Path(), the native separator, then `name`; `dir / ""` is the directory with a trailing
  // separator.
  std::string operator/(const std::string& name) const { return path_ + Separator + name; }

#ifdef _WIN32
  static constexpr char Separator = '\\';
#else
  static constexpr char Separator = '/';
#endif

 private:
  std::string path_;
};

// Small file helpers for tests; failures abort the test through an exception.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
#ifdef _WIN32
// Makes a Unix symbolic link at `link` that leads to the existing file `target`, where the tests
// run under Wine (whose own call makes no link); false elsewhere.
bool MakeUnixLinkUnderWine(const std::string& target, const std::string& link);
#endif
