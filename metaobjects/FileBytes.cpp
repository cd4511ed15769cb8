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

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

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

bool SameFile(const struct stat& before, const struct stat& after) {
  return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec && before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
         before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

[[noreturn]] void Changed(const std::string& path) { Refuse(path, "changed while it was read"); }

void ReadAll(const std::string& path, int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Refuse(path, CannotRead(errno));
    if (got == 0) Changed(path);  // shorter now than when it was opened
    done += static_cast<std::size_t>(got);
  }
  std::uint8_t more = 0;
  if (::pread(fd, &more, 1, static_cast<off_t>(done)) > 0) Changed(path);  // longer now
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  const Descriptor file(OpenForReading(path));
  const struct stat before = StatusOf(path, file.Fd());
  CheckRegularFile(path, before);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(before.st_size));
  ReadAll(path, file.Fd(), bytes);
  if (!SameFile(before, StatusOf(path, file.Fd()))) Changed(path);
  return bytes;
}
