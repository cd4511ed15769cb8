// SPDX-License-Identifier: MIT
// The native machine of this build: POSIX calls where std::filesystem does not serve.
#include "InOutError.h"
#include "NativeFileNames.h"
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

// Carries out the OS layer with POSIX calls: a single stateless machine object hands out record
// files and directory locks, and each of these owns one descriptor that it closes when destroyed.
// ReplaceFile drives a save through LinkedFile, TryLockDirectory, FileIdentity, RemoveFile,
// CreateReplacementRecordFile, RenameFile and SyncDirectory, in that order. Paths from callers are
// tested for NUL bytes before they become C strings. Since a later call may overwrite errno, it is
// copied first wherever a close comes between a failure and its report.
const char* KindOfSpecialFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

// Owns a descriptor on which flock has already succeeded. Such a lock belongs to the opening, not
// to the process, so a second open of the same directory in this process is kept out too.
class TPosixLock final : public TLock {
 public:
  explicit TPosixLock(int descriptor) : descriptor_(descriptor) {}
  ~TPosixLock() override { ::close(descriptor_); }  // closing lets go of the lock

 private:
  int descriptor_;
};

// Owns the descriptor, with -1 standing for closed. The position is the kernel's, so Read,
// ReadSome, Write and Eof all move or see the same one; only Read and Write use the record size.
class TPosixRecordFile final : public TRecordFile {
 public:
  TPosixRecordFile(std::string fileName, int descriptor, std::size_t recordSize)
      : TRecordFile(std::move(fileName)), descriptor_(descriptor), recordSize_(recordSize) {}
  ~TPosixRecordFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  // Loops because one read call may deliver less than asked for. In a file of 250 bytes with
  // records of 100, the third Read gets 50 bytes, then 0, and raises; the position is then at the
  // end and the buffer partly filled.
  void Read(void* record) override {
    auto* out = static_cast<char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      const ssize_t n = ::read(Descriptor("read"), out + done, recordSize_ - done);
      // A signal that arrives before any byte was transferred is no failure, so the call is simply
      // repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EInOutError::FromErrno(FileName(), "cannot read", errno);
      if (n == 0) throw EInOutError(FileName(), "read beyond end of file");
      done += static_cast<std::size_t>(n);
    }
  }

  // Hands on what a single successful read delivers, which may be less than the capacity before
  // the end is reached; callers have to loop for more.
  std::size_t ReadSome(void* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t n = ::read(Descriptor("read"), buffer, capacity);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw EInOutError::FromErrno(FileName(), "cannot read", errno);
    }
  }

  std::uint64_t Size() override {
    struct stat status {};
    if (::fstat(Descriptor("read the size of"), &status) != 0)
      throw EInOutError::FromErrno(FileName(), "cannot read the size", errno);
    return static_cast<std::uint64_t>(status.st_size);
  }

  // Continues after a short write until the record is complete. When a later part fails, the
  // earlier bytes are already in the file.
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
    // Moving by 0 from the current position only reports it. With 250 bytes and records of 100,
    // the position after two reads is 200, so this is not yet the end although no whole record is
    // left.
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0) throw EInOutError::FromErrno(FileName(), "cannot read the position", errno);
    return position >= status.st_size;
  }

  void Flush() override {
    if (::fsync(Descriptor("flush")) != 0) throw EInOutError::FromErrno(FileName(), "cannot flush to disk", errno);
  }

  void Close() override {
    const int fd = Descriptor("close");
    // Cleared before the close, so that even after a failed close the destructor does not close
    // the number again; by then it could belong to another open file.
    descriptor_ = -1;
    if (::close(fd) != 0) throw EInOutError::FromErrno(FileName(), "cannot close", errno);
  }

 private:
  // Every operation fetches the descriptor here, so use after Close raises an error; `action`
  // completes its text, as in "cannot read the size of a closed file".
  int Descriptor(const char* action) const {
    if (descriptor_ < 0) throw EInOutError(FileName(), std::string("cannot ") + action + " a closed file");
    return descriptor_;
  }

  int descriptor_;
  std::size_t recordSize_;
};

// Removes dot and dot-dot components; a dot-dot at the root stays at the root.
std::string NormalSlashPath(const std::string& absolute) {
  // Collects the components that remain: "/a/../b/./c/" pushes a, pops it, then pushes b and c,
  // and comes out as "/b/c/".
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= absolute.size()) {
    std::size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      // At the root there is nothing to pop, and pop_back on an empty vector is undefined.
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
  // Only with components left, since the root already ends in its slash: "/a/../" gives "/", not
  // "//".
  if (!parts.empty() && absolute.back() == '/') result += '/';
  return result;
}

// The longest chain of links that LinkedFile follows, as the system's own limit.
constexpr int kMostLinks = 40;

// readlink neither ends the text with a NUL nor reports that it cut it, so a completely filled
// buffer counts as cut and is doubled. The one byte beyond the hint lets a target of exactly the
// hinted length pass the first time.
std::string ReadLink(const std::string& path, std::size_t sizeHint) {
  std::vector<char> buffer(sizeHint + 1);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) throw EInOutError::FromErrno(path, "cannot read the link", errno);
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

// Gives the new file behind `descriptor` the owner, group and mode of `old`. What cannot be kept
// grants nothing more: without the owner no set-user-ID bit, without the group the group has
// no more rights than everybody else.
void TakeRightsOf(const struct stat& old, int descriptor, const std::string& path) {
  mode_t mode = old.st_mode & 07777;
  // The owner and group change before the mode, because a change of owner may clear the set-ID
  // bits that fchmod is to set.
  const bool ownerKept = ::fchown(descriptor, old.st_uid, old.st_gid) == 0;
  // When owner and group together are refused, the group alone may still be permitted; an owner of
  // -1 leaves the owner unchanged.
  const bool groupKept = ownerKept || ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) == 0;
  if (!ownerKept) mode &= ~S_ISUID;
  // Copies the rights of everybody else into the group's place: 0664 becomes 0644, and 02775
  // becomes 0755.
  if (!groupKept) mode = (mode & ~(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
  if (::fchmod(descriptor, mode) != 0) throw EInOutError::FromErrno(path, "cannot set the mode", errno);
}

class TPosixSystem final : public TOperatingSystem {
 public:
  const TPathStyle& PathStyle() const override { return PosixPathStyle; }

  std::optional<std::string> CurrentDirectory() override {
    std::error_code error;
    // The overload with an error code does not throw for a system failure, such as a current
    // directory that has been removed.
    auto path = std::filesystem::current_path(error);
    if (error) return std::nullopt;
    return path.string();
  }

  bool ChangeDirectory(const std::string& path) override {
    return !path.empty() && !HoldsNul(path) && ::chdir(path.c_str()) == 0;
  }

  // chdir needs a directory that the effective user may search.
  bool CanEnterDirectory(const std::string& path) override {
    // IsDirectory goes first also because it turns away a path with a NUL byte, which faccessat
    // would see cut short.
    return !path.empty() && IsDirectory(path) && ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
  }

  std::optional<std::string> FullPath(const std::string& path) override {
    if (path.empty() || HoldsNul(path)) return std::nullopt;
    if (path.front() == '/') return NormalSlashPath(path);
    auto current = CurrentDirectory();
    if (!current) return std::nullopt;
    // From "/home/x", the path "../y/" gives "/home/y/". A current directory of "/" makes a double
    // slash here, which drops out as an empty component.
    return NormalSlashPath(*current + "/" + path);
  }

  std::string ProgramFile() override {
    std::vector<char> buffer(256);
    for (;;) {
      const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
      // Without a readable /proc entry the result is an empty string, not an error.
      if (n < 0) return {};
      if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
      buffer.resize(buffer.size() * 2);
    }
  }

  bool FileExists(const std::string& path) override {
    struct stat status {};
    // stat follows links, so a link that leads nowhere does not exist here, while a FIFO or a
    // device does.
    return !HoldsNul(path) && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
  }

  bool IsDirectory(const std::string& path) override {
    struct stat status {};
    return !HoldsNul(path) && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  // unlink takes away a link itself and not the file it leads to, which ReplaceFile relies on when
  // it clears a temporary name.
  bool RemoveFile(const std::string& path) override { return !HoldsNul(path) && ::unlink(path.c_str()) == 0; }

  void RenameFile(const std::string& from, const std::string& to) override {
    RefuseNul(from);
    RefuseNul(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
      throw EInOutError::FromErrno(from, "cannot rename to \"" + to + "\"", errno);
  }

  // A file system that cannot flush a directory (EINVAL) has nothing to make durable.
  void SyncDirectory(const std::string& directory) override {
    RefuseNul(directory);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EInOutError::FromErrno(directory, "cannot open the directory to flush it to disk", errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) throw EInOutError::FromErrno(directory, "cannot flush the directory to disk", error);
  }

  std::string LinkedFile(const std::string& path) override {
    RefuseNul(path);
    std::string current = path;
    // Looks at up to 41 names, so a chain of 40 links still ends at its file and one of 41 raises.
    for (int links = 0; links <= kMostLinks; ++links) {
      struct stat status {};
      // A name that cannot be looked at is returned as well, so a link to a file that does not
      // exist yet yields the name to create.
      if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
      // Followed, a link planted by someone else would turn a save into a write wherever it leads.
      if (status.st_uid != ::geteuid() && status.st_uid != 0)
        throw EInOutError(current, "is a link that another user made; a save does not follow it");
      const std::string link = ReadLink(current, static_cast<std::size_t>(status.st_size));
      // A relative target replaces the last component: "/a/b/l" leading to "../c" becomes
      // "/a/b/../c", whose dot-dot is left to the system to resolve.
      current = link.front() == '/' ? link : current.substr(0, NameStart(current, PosixPathStyle)) + link;
    }
    throw EInOutError(path, "leads through more than " + std::to_string(kMostLinks) + " links");
  }

  std::optional<TFileIdentity> FileIdentity(const std::string& path) override {
    struct stat status {};
    if (HoldsNul(path) || ::stat(path.c_str(), &status) != 0) return std::nullopt;
    // Hard links to one file share device and inode, which is how ReplaceFile notices that a
    // temporary name is the target itself.
    return TFileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  }

  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    // Looked at before the open, so that opening a device cannot act on it, and again after it,
    // in case the name changed in between. Non-blocking, so that a FIFO cannot hold the open.
    struct stat status {};
    // A failing stat is not reported here; the open that follows fails in its turn and supplies
    // the error.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) RefuseSpecialFile(path, status.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot open for reading", errno);
    // Asks about the file actually opened, whatever the name leads to by now.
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
    // O_EXCL makes the creation fail when the name is taken, even by a link that leads nowhere, so
    // the file returned is new and empty.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot create a new file", errno);
    return std::make_unique<TPosixRecordFile>(path, fd, recordSize);
  }

  std::unique_ptr<TRecordFile> CreateReplacementRecordFile(const std::string& path, std::size_t recordSize,
                                                           const std::string& replaced) override {
    RefuseNul(path);
    struct stat old {};
    // With no regular file to take rights from, as on a first save, the new file gets the usual
    // rights under the umask.
    if (HoldsNul(replaced) || ::stat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
      return CreateNewRecordFile(path, recordSize);
    // The owner's alone until it has the old file's rights, so nobody opens it in between.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw EInOutError::FromErrno(path, "cannot create a new file", errno);
    // From here on the record file owns the descriptor; TakeRightsOf only borrows it.
    auto file = std::make_unique<TPosixRecordFile>(path, fd, recordSize);
    try {
      TakeRightsOf(old, fd, path);
    } catch (...) {
      // Closes the file, then the name is removed here, because the clean-up in WriteAndRename
      // begins only after this method has returned.
      file.reset();
      ::unlink(path.c_str());
      throw;
    }
    return file;
  }

  std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) override {
    RefuseNul(directory);
    // Closed on exec, so that a program started meanwhile does not inherit the descriptor and keep
    // the lock held.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw EInOutError::FromErrno(directory, "cannot open the directory to lock it", errno);
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
      const int error = errno;
      ::close(fd);
      // Another holder is the expected case, answered with null so that WaitForDirectoryLock can
      // try again; other errors raise.
      if (error == EWOULDBLOCK) return nullptr;
      throw EInOutError::FromErrno(directory, "cannot lock the directory", error);
    }
    return std::make_unique<TPosixLock>(fd);
  }

 private:
  [[noreturn]] static void RefuseSpecialFile(const std::string& path, mode_t mode) {
    throw EInOutError(path, std::string("cannot open for reading: it is ") + KindOfSpecialFile(mode) + ", not a regular file");
  }
};

}  // namespace

// The local static is created once, at the first call, even when several threads make it together.
TOperatingSystem& NativeOperatingSystem() {
  // Never destroyed: end-of-run procedures may still need it after static destruction began.
  static auto* system = new TPosixSystem();
  return *system;
}
