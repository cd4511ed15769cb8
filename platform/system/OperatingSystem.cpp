// SPDX-License-Identifier: MIT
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
  const std::size_t start = NameStart(path, OS().PathStyle());
  return start == 0 ? std::string{'.'} : path.substr(0, start);
}

std::unique_ptr<TLock> WaitForDirectoryLock(const std::string& directory, const std::string& target) {
  const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
  for (;;) {
    if (auto lock = OS().TryLockDirectory(directory)) return lock;
    if (std::chrono::steady_clock::now() >= giveUp) throw EInOutError(target, "another save of it is in progress");
    std::this_thread::sleep_for(kLockPoll);
  }
}

// Of the temporary names, the first that is not the file to be replaced under another name:
// removing that one would take the file with it.
const std::string& UsableTemporary(const std::string& replaced, const std::string& temporary,
                                   const std::string& alternate) {
  TOperatingSystem& os = OS();
  const auto replacedIdentity = os.FileIdentity(replaced);
  for (const std::string* name : {&temporary, &alternate}) {
    const auto identity = os.FileIdentity(*name);
    if (!identity || identity != replacedIdentity) return *name;
  }
  throw EInOutError(temporary, "is the file \"" + replaced + "\" itself under another name");
}

// Makes the new file under `temporary` and puts it in the place of `replaced`.
void WriteAndRename(const std::string& temporary, const std::string& replaced, std::size_t recordSize,
                    const std::function<void(TRecordFile& file)>& write) {
  TOperatingSystem& os = OS();
  // Whatever was left or planted under the name goes; what it may lead to stays untouched.
  os.RemoveFile(temporary);
  {
    auto file = os.CreateReplacementRecordFile(temporary, recordSize, replaced);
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
  os.RenameFile(temporary, replaced);
}

// The name in the directory of `file`, which a link's file may need: a rename does not cross disks.
std::string Beside(const std::string& file, const std::string& name) {
  const TPathStyle& style = OS().PathStyle();
  return file.substr(0, NameStart(file, style)) + name.substr(NameStart(name, style));
}

}  // namespace

TOperatingSystem& OS() { return installed != nullptr ? *installed : NativeOperatingSystem(); }

std::size_t NameStart(std::string_view path, const TPathStyle& style) {
  const char withDrives[] = {style.Separator, '/', ':'};
  const std::size_t end = style.HasDrives ? path.find_last_of(std::string_view(withDrives, sizeof withDrives))
                                          : path.rfind(style.Separator);
  return end == std::string_view::npos ? 0 : end + 1;
}

TOperatingSystem* InstallOperatingSystem(TOperatingSystem* system) {
  TOperatingSystem* previous = installed;
  installed = system;
  return previous;
}

void ReplaceFile(const std::string& target, const std::string& temporary, const std::string& alternateTemporary,
                 std::size_t recordSize, const std::function<void(TRecordFile& file)>& write) {
  TOperatingSystem& os = OS();
  const std::string replaced = os.LinkedFile(target);
  const bool linked = replaced != target;
  const std::string first = linked ? Beside(replaced, temporary) : temporary;
  const std::string second = linked ? Beside(replaced, alternateTemporary) : alternateTemporary;
  // Every replace through these temporary names holds the lock from the removal to the rename,
  // so no two of them share a name, and a reader only ever sees whole files.
  const auto lock = WaitForDirectoryLock(DirectoryOf(first), target);
  const std::string& chosen = UsableTemporary(replaced, first, second);
  try {
    WriteAndRename(chosen, replaced, recordSize, write);
  } catch (const EInOutError& error) {
    throw EInOutError(target, std::string("cannot be saved: ") + error.what());
  }
  try {
    os.SyncDirectory(DirectoryOf(replaced));
  } catch (const EInOutError& error) {
    throw EInOutError(target, std::string("holds the new contents, but they may not survive a crash: ") + error.what());
  }
}
