// SPDX-License-Identifier: MIT
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// More than any library is: a bigger file is refused before a byte of it is read.
constexpr std::uint64_t kLargestFile = std::uint64_t{2} << 30;

[[noreturn]] void Refuse(const std::string& path, const std::string& cause) {
  throw LibraryFileError(path + ": " + cause);
}

std::string CannotRead(int error) { return std::string("cannot be read: ") + std::strerror(error); }

// Not blocking, so that a FIFO or a device put in the file's place cannot hang the open.
int OpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return fd;
  const int error = errno;
  if (error == ENOENT) Refuse(path, "no such file");
  Refuse(path, CannotRead(error));
}

struct stat StatusOf(const std::string& path, int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) Refuse(path, CannotRead(errno));
  return status;
}

void CheckRegularFile(const std::string& path, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) Refuse(path, "is a directory, not a library");
  if (!S_ISREG(status.st_mode)) Refuse(path, "not a regular file");
  if (static_cast<std::uint64_t>(status.st_size) > kLargestFile) Refuse(path, "larger than 2 GiB, too large for a library");
}

std::int64_t Nanoseconds(const struct timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; }

[[noreturn]] void Changed(const std::string& path) { Refuse(path, "changed while it was read"); }

}  // namespace

FileReader::FileReader(const std::string& path) : path_(path), fd_(OpenForReading(path)) {
  try {
    const struct stat status = StatusOf(path_, fd_);
    CheckRegularFile(path_, status);
    size_ = static_cast<std::uint64_t>(status.st_size);
    modified_ = Nanoseconds(status.st_mtim);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FileReader::~FileReader() { ::close(fd_); }

void FileReader::Read(std::uint64_t offset, std::uint64_t size, std::uint8_t* into) const {
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, into + done, static_cast<std::size_t>(size - done), static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Refuse(path_, CannotRead(errno));
    if (got == 0) Changed(path_);  // shorter now than when it was opened
    done += static_cast<std::uint64_t>(got);
  }
}

void FileReader::CheckUnchanged() const {
  const struct stat now = StatusOf(path_, fd_);
  // Its contents, not its status: a second name (a debugger's build-id cache links system
  // libraries) or a new mode changes the status time of a file whose bytes stay as they were.
  if (static_cast<std::uint64_t>(now.st_size) != size_ || Nanoseconds(now.st_mtim) != modified_) Changed(path_);
}
