// SPDX-License-Identifier: MIT
// The native machine of the Windows build: the Win32 "A" calls the framework's path and file
// operations are defined on, with buffers sized by asking the call, never fixed.
#include "InOutError.h"
#include "NativeFileNames.h"
#include "TextRules.h"
#include "OperatingSystem.h"
#include "Win32Faults.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

[[noreturn]] void RefuseSpecialFile(const std::string& path, const char* kind) {
  throw EInOutError(path, std::string("cannot open for reading: it is ") + kind + ", not a regular file");
}

// The system's text for an error number, without the closing full stop and line end.
std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length > 0 && text != nullptr ? std::string(text, length) : std::string();
  if (text != nullptr) LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == '.' || result.back() == ' '))
    result.pop_back();
  if (result.empty()) result = "system error " + std::to_string(error);
  return result;
}

EInOutError Failure(const std::string& fileName, const std::string& what, DWORD error = GetLastError()) {
  return EInOutError(fileName, what + " (" + SystemErrorText(error) + ")");
}

// A text that a call writes into a buffer it sizes itself: `call(buffer, size)` returns the
// length written without the terminator, or the size needed with it when the buffer is too
// small, or 0 on failure.
template <class Call>
std::optional<std::string> SizedByTheCall(Call call) {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::nullopt;
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(n);
  }
}

// Others may read, replace or delete a file while it is open here, as on POSIX: a save's
// replacement of the caption file must not fail because someone is reading the old one.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The calls that a test can make fail (TWin32Faults): an injected error is the call's own.
template <class Call>
BOOL Faultable(TWin32Call which, Call call) {
  if (const DWORD error = TWin32Faults::Injected(which)) {
    SetLastError(error);
    return FALSE;
  }
  return call();
}

// The path by which the system knows an open file or directory, every link resolved.
std::optional<std::string> FinalPath(HANDLE handle) {
  return SizedByTheCall([&](char* buffer, DWORD size) { return GetFinalPathNameByHandleA(handle, buffer, size, 0); });
}

// Whether `handle`, opened by the full path `fullPath`, is the file of that name itself rather
// than one that a link under the name leads to: its final path is its directory's final path
// with the name's last part added.
bool IsTheNamedFile(HANDLE handle, const std::string& fullPath) {
  const std::size_t nameStart = NameStart(fullPath, WindowsPathStyle);
  if (nameStart == 0) return false;
  const HANDLE directory = CreateFileA(fullPath.substr(0, nameStart).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  std::optional<std::string> expected = FinalPath(directory);
  CloseHandle(directory);
  const std::optional<std::string> actual = FinalPath(handle);
  if (!expected || !actual) return false;
  if (expected->back() != '\\') *expected += '\\';
  return SameTextAscii(*actual, *expected + fullPath.substr(nameStart));
}

class TWindowsRecordFile final : public TRecordFile {
 public:
  TWindowsRecordFile(std::string fileName, HANDLE handle, std::size_t recordSize)
      : TRecordFile(std::move(fileName)), handle_(handle), recordSize_(recordSize) {}
  ~TWindowsRecordFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

  void Read(void* record) override {
    auto* out = static_cast<char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      DWORD n = 0;
      if (!ReadFile(Handle("read"), out + done, static_cast<DWORD>(recordSize_ - done), &n, nullptr))
        throw Failure(FileName(), "cannot read");
      if (n == 0) throw EInOutError(FileName(), "read beyond end of file");
      done += n;
    }
  }

  std::size_t ReadSome(void* buffer, std::size_t capacity) override {
    DWORD n = 0;
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(capacity, 1u << 30));
    if (!ReadFile(Handle("read"), buffer, most, &n, nullptr)) throw Failure(FileName(), "cannot read");
    return n;
  }

  std::uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle("read the size of"), &size)) throw Failure(FileName(), "cannot read the size");
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void Write(const void* record) override {
    const auto* in = static_cast<const char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      DWORD n = 0;
      const HANDLE handle = Handle("write");
      if (!Faultable(TWin32Call::Write,
                     [&] { return WriteFile(handle, in + done, static_cast<DWORD>(recordSize_ - done), &n, nullptr); }))
        throw Failure(FileName(), "cannot write");
      if (n == 0) throw EInOutError(FileName(), "cannot write (nothing was written)");
      done += n;
    }
  }

  bool Eof() override {
    const HANDLE handle = Handle("test for end of");
    LARGE_INTEGER size{}, position{}, zero{};
    if (!GetFileSizeEx(handle, &size)) throw Failure(FileName(), "cannot read the size");
    if (!SetFilePointerEx(handle, zero, &position, FILE_CURRENT)) throw Failure(FileName(), "cannot read the position");
    return position.QuadPart >= size.QuadPart;
  }

  void Flush() override {
    if (!FlushFileBuffers(Handle("flush"))) throw Failure(FileName(), "cannot flush to disk");
  }

  void Close() override {
    const HANDLE handle = Handle("close");
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) throw Failure(FileName(), "cannot close");
  }

 private:
  HANDLE Handle(const char* action) const {
    if (handle_ == INVALID_HANDLE_VALUE) throw EInOutError(FileName(), std::string("cannot ") + action + " a closed file");
    return handle_;
  }

  HANDLE handle_;
  std::size_t recordSize_;
};

// The names of the directory locks this process holds. A mutex is its holder thread's again
// and again, so without this a second lock of one directory in the same process would succeed.
std::mutex heldLocksGuard;
std::set<std::string> heldLocks;

// A named mutex of the directory's identity: it changes no file, the system lets go of it when
// its holder dies, and two spellings of one directory name the same mutex.
class TWindowsLock final : public TLock {
 public:
  TWindowsLock(HANDLE mutex, std::string name) : mutex_(mutex), name_(std::move(name)) {}
  ~TWindowsLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    std::lock_guard<std::mutex> guard(heldLocksGuard);
    heldLocks.erase(name_);
  }

 private:
  HANDLE mutex_;
  std::string name_;
};

// How long a rename over a file that is open elsewhere keeps trying, and the wait between the
// attempts. A reader that reads again and again holds the file most of the time, so the
// attempts are many and close together: each meets the file free with some chance of its own.
constexpr auto kRenamePatience = std::chrono::seconds(1);
constexpr DWORD kRenameRetryWaitMilliseconds = 1;

class TWindowsSystem final : public TOperatingSystem {
 public:
  const TPathStyle& PathStyle() const override { return WindowsPathStyle; }

  std::optional<std::string> CurrentDirectory() override {
    return SizedByTheCall([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
  }

  bool ChangeDirectory(const std::string& path) override {
    return !path.empty() && !HoldsNul(path) && SetCurrentDirectoryA(path.c_str());
  }

  // SetCurrentDirectoryA opens the directory for traversal; so does this, and lets go at once.
  bool CanEnterDirectory(const std::string& path) override {
    if (!IsDirectory(path)) return false;
    const HANDLE handle = CreateFileA(path.c_str(), FILE_TRAVERSE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
  }

  std::optional<std::string> FullPath(const std::string& path) override {
    if (path.empty() || HoldsNul(path)) return std::nullopt;
    return SizedByTheCall(
        [&](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
  }

  std::string ProgramFile() override {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
      const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      if (n == 0) return {};
      if (n < buffer.size()) return std::string(buffer.data(), n);  // a full buffer may be cut short
      buffer.resize(buffer.size() * 2);
    }
  }

  bool FileExists(const std::string& path) override {
    if (HoldsNul(path)) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool IsDirectory(const std::string& path) override {
    if (HoldsNul(path)) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  // A link goes, never what it leads to. Deleted through a handle of the name itself; where the
  // handle is another file's (Wine opens what a Unix link leads to, whatever the flags say) the
  // name stays.
  bool RemoveFile(const std::string& path) override {
    const auto fullPath = FullPath(path);
    if (!fullPath) return false;
    const HANDLE handle = CreateFileA(fullPath->c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool removed = IsTheNamedFile(handle, *fullPath) &&
                         SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(handle);
    return removed;
  }

  // Replace-existing makes it one step; write-through returns only once the move is on disk.
  // A file that someone has open cannot be replaced: a reader holds it only briefly, so the
  // move is tried again for a little while before it fails.
  void RenameFile(const std::string& from, const std::string& to) override {
    RefuseNul(from);
    RefuseNul(to);
    const auto giveUp = std::chrono::steady_clock::now() + kRenamePatience;
    for (;;) {
      if (Faultable(TWin32Call::Rename, [&] {
            return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
          }))
        return;
      const DWORD error = GetLastError();
      const bool heldElsewhere = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
      if (!heldElsewhere || std::chrono::steady_clock::now() >= giveUp)
        throw Failure(from, "cannot rename to \"" + to + "\"", error);
      Sleep(kRenameRetryWaitMilliseconds);
    }
  }

  // The volume serial number and the file index, links followed.
  std::optional<TFileIdentity> FileIdentity(const std::string& path) override {
    if (HoldsNul(path)) return std::nullopt;
    const HANDLE handle = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);  // backup semantics: directories too
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return TFileIdentity{information.dwVolumeSerialNumber,
                         (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
  }

  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) RefuseSpecialFile(path, "a directory");
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Failure(path, "cannot open for reading");
    // A device or a pipe opens like a file; nothing is read from it.
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
      CloseHandle(handle);
      RefuseSpecialFile(path, type == FILE_TYPE_PIPE ? "a pipe" : "a device");
    }
    return std::make_unique<TWindowsRecordFile>(path, handle, recordSize);
  }

  std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Failure(path, "cannot create");
    return std::make_unique<TWindowsRecordFile>(path, handle, recordSize);
  }

  // CREATE_NEW fails on anything at the name, and the reparse-point flag keeps it from acting
  // through a link. Nobody may write to it beside this handle.
  std::unique_ptr<TRecordFile> CreateNewRecordFile(const std::string& path, std::size_t recordSize) override {
    RefuseNul(path);
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Failure(path, "cannot create a new file");
    return std::make_unique<TWindowsRecordFile>(path, handle, recordSize);
  }

  std::unique_ptr<TLock> TryLockDirectory(const std::string& directory) override {
    RefuseNul(directory);
    const auto identity = IsDirectory(directory) ? FileIdentity(directory) : std::nullopt;
    if (!identity) throw EInOutError(directory, "cannot lock the directory (no such directory)");
    char name[80];
    std::snprintf(name, sizeof name, "Local\\kaleidex-directory-%016llx-%016llx",
                  static_cast<unsigned long long>(identity->Device), static_cast<unsigned long long>(identity->Index));
    std::lock_guard<std::mutex> guard(heldLocksGuard);
    if (heldLocks.contains(name)) return nullptr;
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    if (mutex == nullptr) throw Failure(directory, "cannot lock the directory");
    const DWORD outcome = WaitForSingleObject(mutex, 0);
    // Abandoned: its holder died, and the lock is ours now.
    if (outcome == WAIT_OBJECT_0 || outcome == WAIT_ABANDONED) {
      heldLocks.insert(name);
      return std::make_unique<TWindowsLock>(mutex, name);
    }
    const DWORD error = GetLastError();
    CloseHandle(mutex);
    if (outcome == WAIT_TIMEOUT) return nullptr;
    throw Failure(directory, "cannot lock the directory", error);
  }
};

TWin32Faults::TAnswer& InstalledFaults() {
  static TWin32Faults::TAnswer answer;
  return answer;
}

}  // namespace

TWin32Faults::TAnswer TWin32Faults::Install(TAnswer answer) { return std::exchange(InstalledFaults(), std::move(answer)); }

unsigned long TWin32Faults::Injected(TWin32Call call) {
  const TAnswer& answer = InstalledFaults();
  return answer ? answer(call) : 0;
}

TOperatingSystem& NativeOperatingSystem() {
  // Never destroyed: end-of-run procedures may still need it after static destruction began.
  static auto* system = new TWindowsSystem();
  return *system;
}
