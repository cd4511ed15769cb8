// SPDX-License-Identifier: MIT
// What both fuzz targets share: the framework started once, its setup directory a fresh scratch
// directory (on a memory file system where there is one, so that saves cost little), and a
// check that stops the run when a promise of a loader does not hold.
#pragma once

#include "Notices.h"
#include "UCompGlobal.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fuzzing {

inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

// The scratch directory, with a trailing separator; the framework is started on first use.
inline const std::string& SetupDirectory() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string& directory = *new std::string([] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/kaleidex-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Require(::mkdtemp(buffer.data()) != nullptr, "a scratch directory can be made");
    SetMessageHook([](std::string_view) {});
    FrameworkStartup();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(SetupDirectory(), ignored);
    });
    return std::string(buffer.data()) + "/";
  }());
  return directory;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the scratch file can be written");
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fuzzing
