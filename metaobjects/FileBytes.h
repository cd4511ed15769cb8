// SPDX-License-Identifier: MIT
// A file's contents, read through the one descriptor that opened it: never blocking, only a
// regular file, and never a mix of two states of a file that changes meanwhile.
#pragma once

#include "LibraryFileError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An allocator that leaves bytes as they come: a buffer the file's bytes are read into at once
// need not be cleared first.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) {}
  template <typename U>
  void construct(U* place) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
  }
};

using FileByteBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// A file opened for reading: a missing file, a directory, a FIFO, a device, a link loop, a read
// error or a change while reading throws LibraryFileError ("PATH: cause").
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  std::uint64_t Size() const { return size_; }
  // Reads `size` bytes from `offset` into `into`; the range lies within Size().
  void Read(std::uint64_t offset, std::uint64_t size, std::uint8_t* into) const;
  // The file's contents are as they were when it was opened: its size and its modification time.
  void CheckUnchanged() const;

 private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::int64_t modified_ = 0;
};
