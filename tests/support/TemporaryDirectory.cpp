// SPDX-License-Identifier: MIT
#include "TemporaryDirectory.h"

#include "ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <random>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

TTemporaryDirectory::TTemporaryDirectory() {
#ifdef _WIN32
  // No mkdtemp: a random name, tried until the directory is new.
  std::random_device random;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "kaleidex-" + std::to_string(random()) + "-" + std::to_string(attempt);
    const std::string candidate = (temporary / name).string();
    if (::CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "kaleidex-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  path_ = buffer.data();
#endif
}

TTemporaryDirectory::~TTemporaryDirectory() {
  std::error_code error;
  // Make everything removable again, then remove it.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string ReadWholeFile(const std::string& path) {
#ifdef _WIN32
  // Shared for replacement, as the file layer opens files: a reader that kept others from
  // renaming over the file would make their saves fail, and be refused while one runs.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + path + " (error " + std::to_string(GetLastError()) + ")");
  std::string bytes;
  char buffer[65536];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  return bytes;
#else
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
#endif
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

#ifdef _WIN32
namespace {

// The Unix name of a path where the program runs under Wine; none elsewhere.
std::optional<std::string> UnixNameUnderWine(const std::string& path) {
  using TUnixName = char*(CDECL*)(const wchar_t* path);
  const auto unixName =
      reinterpret_cast<TUnixName>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return std::nullopt;
  const std::wstring wide(path.begin(), path.end());  // the tests' paths are ASCII
  char* name = unixName(wide.c_str());
  if (name == nullptr) return std::nullopt;
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

}  // namespace

bool MakeUnixLinkUnderWine(const std::string& target, const std::string& link) {
  const auto unixTarget = UnixNameUnderWine(target);
  const auto unixLink = UnixNameUnderWine(link);
  if (!unixTarget || !unixLink) return false;
  RunChild("/bin/ln", {"-s", *unixTarget, *unixLink});  // Wine hands on no exit status of a Unix program
  return GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES;
}
#endif
