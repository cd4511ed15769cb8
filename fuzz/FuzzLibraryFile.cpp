// SPDX-License-Identifier: MIT
// Reads every input as a Qt library's file from its bytes. What the reader promises: it lists
// meta-objects, or refuses the file in one line that names it; it never crashes, never hangs,
// never reads outside the bytes it was given.
#include "MetaObjectFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = "input.so";
  try {
    const FileMetaObjects read = ReadFileMetaObjects(ElfImage::FromBytes(path, FileByteBuffer(data, data + size)));
    Require(!read.List.MetaObjects.empty(), "a file that is read lists a meta-object");
    for (const MetaObjectModel& m : read.List.MetaObjects) Require(m.Unit == path, "its types' unit is the file's name");
  } catch (const LibraryFileError& error) {
    const std::string message = error.what();
    Require(message.starts_with(path + ": ") || message == "no meta-objects are exported by " + path,
            "a refusal names the file first");
    Require(message.find('\n') == std::string::npos, "a refusal is one line");
  }
  return 0;
}
