// SPDX-License-Identifier: MIT
#include "WindowsTestMachine.h"

#include "ChildProcess.h"

#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

// Lets the same tests run on the simulated Windows machine or on the real one, with simulated_
// deciding where each call goes. On the real machine a program cannot change its own path, so
// PlaceProgram copies the test program to the wanted place and runs the current test there in a
// child process. This environment variable marks that child, so that it does not start a copy in
// turn.
constexpr const char* kPlacedProgram = "KALEIDEX_PLACED_PROGRAM";

bool SameFileName(std::string a, std::string b) {
  for (std::string* text : {&a, &b})
    for (char& c : *text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return a == b;
}

#ifdef _WIN32
// Makes the directory and its parents; one that exists is fine.
void MakeDirectories(const std::string& path) {
  // The search starts behind "C:\": for "C:\Apps\Prog" the rounds make "C:\Apps" and then, with no
  // separator left, the whole path.
  for (std::size_t end = path.find('\\', 3); ; end = path.find('\\', end + 1)) {
    CreateDirectoryA(path.substr(0, end).c_str(), nullptr);
    if (end == std::string::npos) break;
  }
}
#endif

}  // namespace

TWindowsTestMachine::TWindowsTestMachine(TMachineKind kind) : kind_(kind) {
  if (kind == TMachineKind::Simulated) {
    simulated_ = std::make_unique<TSimulatedWindows>();
    // Takes a reference to the simulated machine, which therefore has to be made first.
    installed_ = std::make_unique<TInstalledOperatingSystem>(*simulated_);
    return;
  }
#ifdef _WIN32
  savedDirectory_ = NativeOperatingSystem().CurrentDirectory();
  if (!NativeOperatingSystem().IsDirectory("D:\\"))
    ADD_FAILURE() << "no drive D: (under Wine the test session's set-up maps it)";
  for (const char* directory : {"C:\\Apps\\Prog", "C:\\Apps\\Acme", "D:\\Data"}) MakeDirectories(directory);
#else
  ADD_FAILURE() << "no real Windows machine in this build";
#endif
}

TWindowsTestMachine::~TWindowsTestMachine() {
  // Set only for the real machine, where the current directory belongs to the whole process and
  // would carry over into later tests.
  if (savedDirectory_) NativeOperatingSystem().ChangeDirectory(*savedDirectory_);
}

TOperatingSystem& TWindowsTestMachine::Machine() {
  return simulated_ ? static_cast<TOperatingSystem&>(*simulated_) : NativeOperatingSystem();
}

void TWindowsTestMachine::MakeFile(const std::string& path, const std::string& bytes) {
  if (simulated_) return simulated_->SetFileContents(path, bytes);
  // Here the parent directory must exist already; the simulated machine does not ask for it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

// True when the machine's program file is now `programFile`, so the test can go on in this
// process. After false it is not, and the test's result comes from the copy, whose failures are
// reported here.
bool TWindowsTestMachine::PlaceProgram(const std::string& programFile) {
  if (simulated_) {
    simulated_->SetProgramFile(programFile);
    return true;
  }
  // This is how the copy itself gets true: it already runs from the wanted path.
  if (SameFileName(NativeOperatingSystem().ProgramFile(), programFile)) return true;
  // A marked child whose path does not match stops here instead of starting copies without end. A
  // path already in placesRun_ is not run again.
  if (std::getenv(kPlacedProgram) != nullptr || !placesRun_.insert(programFile).second) return false;
#ifdef _WIN32
  // One copy at a time: test programs running side by side may place theirs at the same path.
  const HANDLE place = CreateMutexA(nullptr, FALSE, "kaleidex-test-program-place");
  WaitForSingleObject(place, INFINITE);
  MakeDirectories(programFile.substr(0, programFile.rfind('\\')));
  if (!CopyFileA(ThisProgram().c_str(), programFile.c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy the test program to " << programFile << " (error " << GetLastError() << ")";
  } else {
    const TChildOutcome copy = RunChild(programFile, {OnlyThisTest()}, {{kPlacedProgram, programFile}});
    EXPECT_EQ(copy.Status, 0) << "the copy at " << programFile << ":\n" << copy.Out << copy.Err;
    // A filter that matched nothing would pass without testing anything.
    EXPECT_NE(copy.Out.find("[  PASSED  ] 1 test."), std::string::npos) << copy.Out;
    // The child has ended, so its file can go. This happens before the mutex is released, as the
    // next holder may place its own copy at this path.
    DeleteFileA(programFile.c_str());
  }
  ReleaseMutex(place);
  CloseHandle(place);
#endif
  return false;
}

std::vector<TMachineKind> WindowsMachineKinds() {
#ifdef _WIN32
  return {TMachineKind::Simulated, TMachineKind::Win32};
#else
  return {TMachineKind::Simulated};
#endif
}

std::string MachineKindName(const ::testing::TestParamInfo<TMachineKind>& info) {
  // GoogleTest builds test names from this, so each must be unique and free of blanks and
  // punctuation.
  return info.param == TMachineKind::Simulated ? "Simulated" : "Win32";
}
