// The native machine of this build: POSIX calls where std::filesystem does not serve.
#include "InOutError.h"
#include "OperatingSystem.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system calls take C strings: a path with a NUL byte would name only its part before it.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

void RefuseNul(const std::string& path) {
  if (HoldsNul(path)) throw EInOutError(path, "a file name must not hold a NUL byte");
}

const char* KindOfSpecialFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

class TPosixLock final : public TLock {
 public:
  explicit TPosixLock(int descriptor) : descriptor_(descriptor) {}
  ~TPosixLock() override { ::close(descriptor_); }  // closing lets go of the lock

 private:
  int descriptor_;
};

class TPosixRecordFile final : public TRecordFile {
 public:
  TPosixRecordFile(std::string fileName, int descriptor, std::size_t recordSize)
      : TRecordFile(std::move(fileName)), descriptor_(descriptor), recordSize_(recordSize) {}
  ~TPosixRecordFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  void Read(void* record) override {
    auto* out = static_cast<char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      const ssize_t n = ::read(Descriptor("read"), out + done, recordSize_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EInOutError::FromErrno(FileName(), "cannot read", errno);
      if (n == 0) throw EInOutError(FileName(), "read beyond end of file");
      done += static_cast<std::size_t>(n);
    }
  }

  void Write(const void* record) override {
    const auto* in = static_cast<const char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      const ssize_t n = ::write(Descriptor("write"), in + done, recordSize_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EInOutError::FromErrno(FileName(), "cannot write", errno);
      done += static_cast<std::size_t>(n);
    }
  }

  bool Eof() override {
    const int fd = Descriptor("test for end of");
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw EInOutError::FromErrno(FileName(), "cannot read the size", errno);
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0) throw EInOutError::FromErrno(FileName(), "cannot read the position", errno);
    return position >= status.st_size;
  }

  void Flush() override {
    if (::fsync(Descriptor("flush")) != 0) throw EInOutError::FromErrno(FileName(), "cannot flush to disk", errno);
  }

  void Close() override {
    const int fd = Descriptor("close");
    descriptor_ = -1;
    if (::close(fd) != 0) throw EInOutError::FromErrno(FileName(), "cannot close", errno);
  }

 private:
  int Descriptor(const char* action) const {
    if (descriptor_ < 0) throw EInOutError(FileName(), std::string("cannot ") + action + " a closed file");
    return descriptor_;
  }

  int descriptor_;
  std::size_t recordSize_;
};

// Removes dot and dot-dot components; a dot-dot at the root stays at the root.
std::string NormalSlashPath(const std::string& absolute) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    std::size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result = "/";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += '/';
    result += parts[i];
  }
  if (!parts.empty() && absolute.back() == '/') result += '/';
  return result;
}

class TPosixSystem final : public TOperatingSystem {
 public:
  const TPathStyle& PathStyle() const override { return PosixPathStyle; }

  std::optional<std::string> CurrentDirectory() override {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    if (error) return std::nullopt;
    return path.string();
  }

  bool ChangeDirectory(const std::string& path) override {
    return !path.empty() && !HoldsNul(path) && ::chdir(path.c_str()) == 0;
  }

  std::optional<std::string> FullPath(const std::string& path) override {
    if (path.empty() || HoldsNul(path)) return std::nullopt;
    if (path.front() == '/') return NormalSlashPath(path);
    auto current = CurrentDirectory();
    if (!current) return std::nullopt;
    return NormalSlashPath(*current + "/" + path);
  }

  std::string ProgramFile() override {
    std::vector<char> buffer(256);
    for (;;) {
      const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
      if (n < 0) return {};
      if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
      buffer.resize(buffer.size() * 2);
    }
  }

  bool FileExists(const std::string& path) override {
    struct stat status {};
    return !HoldsNul(path) && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
  }

  bool IsDirectory(const std::string& path) override {
    struct stat status {};
    return !HoldsNul(path) && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  bool RemoveFile(const std::string& path) override { return !HoldsNul(path) && ::unlink(path.c_str()) == 0; }

  void RenameFile(const std::string& from, const std::string& to) override {
    RefuseNul(from);
    RefuseNul(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw EInOutError::FromErrno(from, "cannot rename to \"" + to + "\"", errno);
    SyncDirectoryOf(to);
  }

  std::optional<TFileIdentity> FileIdentity(const std::string& path) override {
    struct stat status {};
    if (HoldsNul(path) || ::stat(path.c_str(), &status) != 0) return std::nullopt;
    return TFileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  }

  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    // Looked at before the open, so that opening a device cannot act on it, and again after it,
    // in case the name changed in between. Non-blocking, so that a FIFO cannot hold the open.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) RefuseSpecialFile(path, status.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot open for reading", errno);
    if (::fstat(fd, &status) != 0) {
      const int error = errno;
      ::close(fd);
      throw EInOutError::FromErrno(path, "cannot open for reading", error);
    }
    if (!S_ISREG(status.st_mode)) {
      ::close(fd);
      RefuseSpecialFile(path, status.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<TPosixRecordFile>(path, fd, recordSize);
  }

  std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot create", errno);
    return std::make_unique<TPosixRecordFile>(path, fd, recordSize);
  }

  std::unique_ptr<TRecordFile> CreateNewRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot create a new file", errno);
    return std::make_unique<TPosixRecordFile>(path, fd, recordSize);
  }

  std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) override {
    RefuseNul(directory);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EInOutError::FromErrno(directory, "cannot open the directory to lock it", errno);
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return nullptr;
      throw EInOutError::FromErrno(directory, "cannot lock the directory", error);
    }
    return std::make_unique<TPosixLock>(fd);
  }

 private:
  [[noreturn]] static void RefuseSpecialFile(const std::string& path, mode_t mode) {
    throw EInOutError(path, std::string("cannot open for reading: it is ") + KindOfSpecialFile(mode) + ", not a regular file");
  }

  // A rename is durable only once its directory is; a failure here loses nothing now.
  static void SyncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }
};

}  // namespace

TOperatingSystem& NativeOperatingSystem() {
  // Never destroyed: end-of-run procedures may still need it after static destruction began.
  static auto* system = new TPosixSystem();
  return *system;
}
