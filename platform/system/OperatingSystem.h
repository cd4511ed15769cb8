// SPDX-License-Identifier: MIT
// The OS layer: current directory, full paths, the program's own file name, file tests, delete,
// rename and files of fixed-size records. Everything that touches the machine goes through the
// installed TOperatingSystem, so a test can put a simulated machine or a faulty disk in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How the machine writes paths.
struct TPathStyle {
  char Separator;
  bool HasDrives;  // a drive letter and colon, or a \\server\share prefix, leads an absolute path
  bool FoldsCase;  // paths compare after ASCII lower-casing
};

inline constexpr TPathStyle WindowsPathStyle{'\\', true, true};
inline constexpr TPathStyle PosixPathStyle{'/', false, false};

// Where the last component of `path` starts as the machine reads it: behind its last separator
// or, with drives, its last forward slash or colon; 0 when it has none.
std::size_t NameStart(std::string_view path, const TPathStyle& style);

// The longest name of one path component, in bytes, on both machines.
inline constexpr std::size_t kLongestFileName = 255;

// An open file of records of one fixed size. Failures raise EInOutError naming the file.
// Destroying an open file closes it and ignores a failure of that close.
class TRecordFile {
 public:
  explicit TRecordFile(std::string fileName) : fileName_(std::move(fileName)) {}
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;
  virtual ~TRecordFile() = default;

  // Reads the next record; a record that the file does not hold completely is a read past its end.
  virtual void Read(void* record) = 0;
  // Reads from the position on, up to `capacity` bytes; the count read, 0 only at the end.
  virtual std::size_t ReadSome(void* buffer, std::size_t capacity) = 0;
  // The file's size in bytes.
  virtual std::uint64_t Size() = 0;
  virtual void Write(const void* record) = 0;
  // Whether the position, in bytes, has reached the file's size.
  virtual bool Eof() = 0;
  // Makes what was written durable on disk.
  virtual void Flush() = 0;
  virtual void Close() = 0;

  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// Which file a path names: two paths name the same file exactly when their identities are equal
// (on POSIX the device and inode, on Windows the volume serial number and file index).
struct TFileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Index = 0;
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// A held lock; destroying it lets go.
class TLock {
 public:
  TLock() = default;
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  virtual ~TLock() = default;
};

// A path that holds a NUL byte names no file: the tests answer false and everything that
// raises refuses it with EInOutError, so no call works on the part before the NUL.
class TOperatingSystem {
 public:
  virtual ~TOperatingSystem() = default;

  virtual const TPathStyle& PathStyle() const = 0;

  // No fixed-size buffers: paths of any length.
  virtual std::optional<std::string> CurrentDirectory() = 0;
  virtual bool ChangeDirectory(const std::string& path) = 0;
  // Whether ChangeDirectory(path) would succeed, asked without changing the current directory.
  virtual bool CanEnterDirectory(const std::string& path) = 0;
  // `path` resolved against the current directory, dot and dot-dot components removed, a
  // trailing separator kept. Lexical: the path need not exist.
  virtual std::optional<std::string> FullPath(const std::string& path) = 0;
  // The full file name of the running program's executable.
  virtual std::string ProgramFile() = 0;

  // A file that is not a directory.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one atomic step, replacing a file there. Raises
  // EInOutError naming both paths.
  virtual void RenameFile(const std::string& from, const std::string& to) = 0;

  // The identity of the file at `path`, links followed; none when nothing is there.
  virtual std::optional<TFileIdentity> FileIdentity(const std::string& path) = 0;
  // Where `path` leads when it is a symbolic link: each link followed (a relative one from its
  // own directory) to a name that is none, which need not exist; `path` itself when it is no
  // link. Raises EInOutError for links that lead on for ever, and where links have owners, for
  // one that neither this user nor the system's administrator made. This default is for a
  // machine whose files the framework never reaches through links.
  virtual std::string LinkedFile(const std::string& path) { return path; }

  // Opens an existing regular file for reading. Anything else at `path` (a directory, FIFO,
  // device or socket) raises EInOutError naming it, without blocking and without reading it.
  virtual std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) = 0;
  // Creates a file for writing, emptying one that exists.
  virtual std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) = 0;
  // Creates a new, empty file for writing that nobody else has open. Raises EInOutError when
  // anything is at `path` already: a file, a directory, a link (also one that leads nowhere).
  // Never follows a link.
  virtual std::unique_ptr<TRecordFile> CreateNewRecordFile(const std::string& path, std::size_t recordSize) = 0;
  // CreateNewRecordFile for a file that is to take the place of `replaced`: when that is a
  // regular file, the new one gets its mode and, as far as permitted, its owner and group, and
  // nobody else can open it before. This default is for a machine whose files take their rights
  // from their directory.
  virtual std::unique_ptr<TRecordFile> CreateReplacementRecordFile(const std::string& path, std::size_t recordSize,
                                                                   const std::string& replaced) {
    (void)replaced;
    return CreateNewRecordFile(path, recordSize);
  }
  // Makes the names last changed in `directory` (a rename into it) durable on disk. Raises
  // EInOutError. This default is for a machine whose rename returns only once it is durable.
  virtual void SyncDirectory(const std::string& directory) { (void)directory; }

  // An advisory lock on the directory, held until the returned object goes; null at once when
  // another holder, in this or any other process, has it. It creates and changes no file, and a
  // holder that dies lets go. Raises EInOutError when the directory cannot be opened.
  virtual std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) = 0;
};

// Puts new contents in the place of the file `target` so that at every moment the target holds
// either the old or the new contents, whole. A target that is a symbolic link stays one: the
// file it leads to is replaced (LinkedFile), and the temporary names move beside that file,
// which may lie on another disk. Of the two temporary names, both in one directory on the
// target's disk, the first that is not the target itself under another name is used; when both
// are, the save is refused before anything is removed. Under the lock of that directory
// (waiting for it a little while, then raising "another save ... is in progress"), removes the
// temporary name (never what it leads to), creates a new file there with
// CreateReplacementRecordFile, lets `write` fill it, flushes it to disk, closes it, renames it
// over the target and makes the rename durable (SyncDirectory).
// A failure before the rename removes the new file and leaves the target as it was; a failed
// rename leaves the new contents under the temporary name. Failures raise EInOutError naming
// `target` first; one after the rename says that the new contents are in place.
void ReplaceFile(const std::string& target, const std::string& temporary, const std::string& alternateTemporary,
                 std::size_t recordSize, const std::function<void(TRecordFile& file)>& write);

// The installed machine; the native one unless a test installed another.
TOperatingSystem& OS();
// The machine of this build.
TOperatingSystem& NativeOperatingSystem();
// Installs `system` (null for the native one) and returns the one installed before.
TOperatingSystem* InstallOperatingSystem(TOperatingSystem* system);

// Installs a machine for the length of a scope.
class TInstalledOperatingSystem {
 public:
  explicit TInstalledOperatingSystem(TOperatingSystem& system) : previous_(InstallOperatingSystem(&system)) {}
  ~TInstalledOperatingSystem() { InstallOperatingSystem(previous_); }
  TInstalledOperatingSystem(const TInstalledOperatingSystem&) = delete;
  TInstalledOperatingSystem& operator=(const TInstalledOperatingSystem&) = delete;

 private:
  TOperatingSystem* previous_;
};
