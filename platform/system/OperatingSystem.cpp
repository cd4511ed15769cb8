#include "OperatingSystem.h"

#include "InOutError.h"

#include <chrono>
#include <thread>

namespace {
TOperatingSystem* installed = nullptr;

// How long a save waits for another one in the same directory to finish.
constexpr auto kLockPatience = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(2);

std::string DirectoryOf(const std::string& path) {
  const TPathStyle& style = OS().PathStyle();
  const std::size_t end = style.HasDrives ? path.find_last_of(std::string{style.Separator, '/', ':'})
                                          : path.rfind(style.Separator);
  return end == std::string::npos ? std::string{'.'} : path.substr(0, end + 1);
}

std::unique_ptr<TLock> WaitForDirectoryLock(const std::string& directory, const std::string& target) {
  const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
  for (;;) {
    if (auto lock = OS().TryLockDirectory(directory)) return lock;
    if (std::chrono::steady_clock::now() >= giveUp) throw EInOutError(target, "another save of it is in progress");
    std::this_thread::sleep_for(kLockPoll);
  }
}

}  // namespace

TOperatingSystem& OS() { return installed != nullptr ? *installed : NativeOperatingSystem(); }

TOperatingSystem* InstallOperatingSystem(TOperatingSystem* system) {
  TOperatingSystem* previous = installed;
  installed = system;
  return previous;
}

void ReplaceFile(const std::string& target, const std::string& temporary, std::size_t recordSize,
                 const std::function<void(TRecordFile& file)>& write) {
  TOperatingSystem& os = OS();
  // Every replace through this temporary name holds the lock from the removal to the rename, so
  // no two of them share the name, and a reader only ever sees whole files.
  const auto lock = WaitForDirectoryLock(DirectoryOf(temporary), target);

  const auto temporaryIdentity = os.FileIdentity(temporary);
  if (temporaryIdentity && temporaryIdentity == os.FileIdentity(target))
    throw EInOutError(temporary, "is the file \"" + target + "\" itself under another name");
  // Whatever was left or planted under the name goes; what it may lead to stays untouched.
  os.RemoveFile(temporary);
  {
    auto file = os.CreateNewRecordFile(temporary, recordSize);
    try {
      write(*file);
      file->Flush();
      file->Close();
    } catch (...) {
      file.reset();
      os.RemoveFile(temporary);  // incomplete; the target is still the old one
      throw;
    }
  }
  os.RenameFile(temporary, target);
}
