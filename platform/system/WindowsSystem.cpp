// The native machine of the Windows build: the Win32 "A" calls the framework's path and file
// operations are defined on, with buffers sized by asking the call, never fixed.
#include "InOutError.h"
#include "OperatingSystem.h"

#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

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

  void Write(const void* record) override {
    const auto* in = static_cast<const char*>(record);
    std::size_t done = 0;
    while (done < recordSize_) {
      DWORD n = 0;
      if (!WriteFile(Handle("write"), in + done, static_cast<DWORD>(recordSize_ - done), &n, nullptr))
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

// Others may read, replace or delete a file while it is open here, as on POSIX: a save's
// replacement of the caption file must not fail because someone is reading the old one.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class TWindowsSystem final : public TOperatingSystem {
 public:
  const TPathStyle& PathStyle() const override { return WindowsPathStyle; }

  std::optional<std::string> CurrentDirectory() override {
    return SizedByTheCall([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
  }

  bool ChangeDirectory(const std::string& path) override { return !path.empty() && SetCurrentDirectoryA(path.c_str()); }

  std::optional<std::string> FullPath(const std::string& path) override {
    if (path.empty()) return std::nullopt;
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
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool IsDirectory(const std::string& path) override {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  bool RemoveFile(const std::string& path) override { return DeleteFileA(path.c_str()); }

  // Replace-existing makes it one step; write-through returns only once the move is on disk.
  void RenameFile(const std::string& from, const std::string& to) override {
    if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      throw Failure(from, "cannot rename to \"" + to + "\"");
  }

  std::unique_ptr<TRecordFile> OpenRecordFile(const std::string& path, std::size_t recordSize) override {
    // A directory does not open without backup semantics, so it fails here as it should.
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Failure(path, "cannot open for reading");
    return std::make_unique<TWindowsRecordFile>(path, handle, recordSize);
  }

  std::unique_ptr<TRecordFile> CreateRecordFile(const std::string& path, std::size_t recordSize) override {
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw Failure(path, "cannot create");
    return std::make_unique<TWindowsRecordFile>(path, handle, recordSize);
  }
};

}  // namespace

TOperatingSystem& NativeOperatingSystem() {
  // Never destroyed: end-of-run procedures may still need it after static destruction began.
  static auto* system = new TWindowsSystem();
  return *system;
}
