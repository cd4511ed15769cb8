// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include "OperatingSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The settings that make a child's environment from this process's. A test program run in
// shards keeps its shard to itself: a copy of it runs the one test it is asked for, which the
// same shard of the copy might not hold.
std::vector<TEnvironmentSetting> ChildSettings(const std::vector<TEnvironmentSetting>& environment) {
  // A setting without a value removes the variable. The caller's settings come last, so one that
  // names a shard variable again wins over the removal here.
  std::vector<TEnvironmentSetting> settings = {{"GTEST_TOTAL_SHARDS", std::nullopt}, {"GTEST_SHARD_INDEX", std::nullopt}};
  settings.insert(settings.end(), environment.begin(), environment.end());
  return settings;
}

}  // namespace

#ifdef _WIN32

namespace {

constexpr UINT kKilledStatus = 0x4B494C4C;  // what TerminateProcess leaves as exit code

// One argument as the C run-time of the child splits its command line again.
std::string Quoted(const std::string& argument) {
  // An empty argument has to become "" or it would vanish from the command line. Backslashes alone
  // need no quotes, as they are special only in front of a quote.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string result = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes that lead up to a quote are doubled, and one more escapes the quote itself: a\"b
    // has one backslash there, so three are written before the quote. Before any other character
    // they stay as they are.
    if (c == '"') result.append(backslashes * 2 + 1, '\\');
    else result.append(backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  // Backslashes at the end now stand before the closing quote and are doubled so that they don't
  // escape it: "a b\" goes out with two.
  result.append(backslashes * 2, '\\');
  return result + "\"";
}

// Blocks until every write end of the pipe is closed, which makes ReadFile fail, and keeps what
// came before.
void ReadAll(HANDLE pipe, std::string& into) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
}

}  // namespace

struct TRunningChild::TPlatform {
  PROCESS_INFORMATION process{};
  HANDLE out = nullptr;
  HANDLE err = nullptr;
  std::thread errReader;
  bool killed = false;
  bool waited = false;
  int status = -1;
};

TRunningChild::TRunningChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<TEnvironmentSetting>& environment)
    : platform_(new TPlatform) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outWrite = nullptr, errWrite = nullptr;
  if (!CreatePipe(&platform_->out, &outWrite, &inheritable, 0) || !CreatePipe(&platform_->err, &errWrite, &inheritable, 0))
    throw std::runtime_error("cannot make the pipes of a child");
  // The child must inherit only the write ends; the read ends stay with this process.
  SetHandleInformation(platform_->out, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(platform_->err, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;

  std::string commandLine = Quoted(program);
  for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);

  // The child inherits this process's environment, with the settings added for its start only.
  std::vector<std::pair<std::string, std::string>> saved;
  // CreateProcessA gets no environment block below, so the child copies this process's variables
  // as they stand at that moment. They are changed here and put back right after the start. "\x01"
  // marks a variable to be removed again.
  for (const TEnvironmentSetting& setting : ChildSettings(environment)) {
    char value[32768];
    const DWORD n = GetEnvironmentVariableA(setting.Name.c_str(), value, sizeof value);
    saved.emplace_back(setting.Name, n > 0 && n < sizeof value ? std::string(value, n) : std::string("\x01"));
    SetEnvironmentVariableA(setting.Name.c_str(), setting.Value ? setting.Value->c_str() : nullptr);
  }
  // Wine's start of a process fails now and then on a loaded machine with an internal error
  // and works when tried again.
  BOOL started = FALSE;
  DWORD error = ERROR_INTERNAL_ERROR;
  for (int attempt = 0; !started && error == ERROR_INTERNAL_ERROR && attempt < 5; ++attempt) {
    started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                             &platform_->process);
    error = started ? ERROR_SUCCESS : GetLastError();
  }
  for (const auto& [name, value] : saved) SetEnvironmentVariableA(name.c_str(), value == "\x01" ? nullptr : value.c_str());
  // This process must give up its copies of the write ends, or reading would never reach an end
  // after the child has gone.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  // A constructor that throws gets no destructor call, so everything made so far is released by
  // hand.
  if (!started) {
    CloseHandle(platform_->out);
    CloseHandle(platform_->err);
    delete platform_;
    throw std::runtime_error("cannot start " + program + " (error " + std::to_string(error) + ")");
  }
  // A thread of its own drains the error pipe while the caller reads the output; otherwise a child
  // that fills the error pipe would stall, and the caller with it. The thread writes into this
  // object, which therefore has to stay where it is until Wait() joins it.
  platform_->errReader = std::thread([this] { ReadAll(platform_->err, err_); });
}

// Wait() also joins the reader thread, which must happen before its pipe is closed and before the
// std::thread is destroyed.
TRunningChild::~TRunningChild() {
  if (!platform_->waited) {
    Kill();
    Wait();
  }
  CloseHandle(platform_->out);
  CloseHandle(platform_->err);
  CloseHandle(platform_->process.hProcess);
  CloseHandle(platform_->process.hThread);
  delete platform_;
}

bool TRunningChild::ReadByte(char& byte) {
  DWORD n = 0;
  return ReadFile(platform_->out, &byte, 1, &n, nullptr) && n == 1;
}

std::string TRunningChild::ReadRest() {
  std::string text;
  ReadAll(platform_->out, text);
  return text;
}

bool TRunningChild::Running() {
  return !platform_->waited && WaitForSingleObject(platform_->process.hProcess, 0) == WAIT_TIMEOUT;
}

void TRunningChild::Kill() {
  if (TerminateProcess(platform_->process.hProcess, kKilledStatus)) platform_->killed = true;
}

void TRunningChild::Terminate() { Kill(); }

int TRunningChild::Wait() {
  if (!platform_->waited) {
    WaitForSingleObject(platform_->process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(platform_->process.hProcess, &code);
    // Both conditions count: a child that ends with this same number unasked keeps it as its
    // status, and so does one that ended with another code before the kill reached it.
    platform_->status = platform_->killed && code == kKilledStatus ? -1 : static_cast<int>(code);
    platform_->errReader.join();
    platform_->waited = true;
  }
  return platform_->status;
}

#else

namespace {

// Zero bytes mean that all write ends are closed. A read interrupted by a signal is repeated; any
// other error ends the reading with what has been collected.
void ReadAll(int descriptor, std::string& into) {
  char buffer[4096];
  for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    into.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

struct TRunningChild::TPlatform {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
  std::thread errReader;
  // Set once waitpid has collected the child, by Running() or Wait(). From then on the system may
  // give the pid to another process. "waited" says in addition that the error reader is joined.
  bool reaped = false;
  bool waited = false;
  int status = -1;
};

TRunningChild::TRunningChild(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<TEnvironmentSetting>& environment)
    : platform_(new TPlatform) {
  int out[2], err[2];
  // Close-on-exec keeps these descriptors out of other programs started meanwhile. The copies that
  // dup2 makes as 0, 1 and 2 don't carry the flag and so survive execv.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the pipes of a child");
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  // The pointers lead into the strings of argv, which must not change until execv.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const std::vector<TEnvironmentSetting> settings = ChildSettings(environment);  // made before fork

  platform_->pid = ::fork();
  // execv returns only when it fails. The child then leaves with 127, which the caller gets from
  // Wait(), not as an exception; _exit avoids flushing the output buffers copied from this
  // process.
  if (platform_->pid == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (const TEnvironmentSetting& setting : settings) {
      if (setting.Value) ::setenv(setting.Name.c_str(), setting.Value->c_str(), 1);
      else ::unsetenv(setting.Name.c_str());
    }
    ::execv(program.c_str(), pointers.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  platform_->out = out[0];
  platform_->err = err[0];
  if (platform_->pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    delete platform_;
    throw std::runtime_error("cannot start " + program);
  }
  platform_->errReader = std::thread([this] { ReadAll(platform_->err, err_); });
}

TRunningChild::~TRunningChild() {
  if (!platform_->waited) {
    Kill();
    Wait();
  }
  ::close(platform_->out);
  ::close(platform_->err);
  delete platform_;
}

bool TRunningChild::ReadByte(char& byte) {
  for (;;) {
    const ssize_t n = ::read(platform_->out, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

std::string TRunningChild::ReadRest() {
  std::string text;
  ReadAll(platform_->out, text);
  return text;
}

bool TRunningChild::Running() {
  if (platform_->reaped) return false;
  int status = 0;
  // waitpid gives 0 while the child still runs. Once it has ended, this very call collects it, so
  // the status must be kept for Wait().
  if (::waitpid(platform_->pid, &status, WNOHANG) != platform_->pid) return true;
  platform_->reaped = true;
  platform_->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

void TRunningChild::Kill() {
  // A collected child gets no signal, since its pid may already belong to another process.
  if (!platform_->reaped) ::kill(platform_->pid, SIGKILL);
}

void TRunningChild::Terminate() {
  if (!platform_->reaped) ::kill(platform_->pid, SIGTERM);
}

int TRunningChild::Wait() {
  if (!platform_->waited) {
    if (!platform_->reaped) {
      int status = 0;
      while (::waitpid(platform_->pid, &status, 0) < 0 && errno == EINTR) {
      }
      // An exit with 3 gives 3; an end by a signal gives -1.
      platform_->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      platform_->reaped = true;
    }
    platform_->errReader.join();
    platform_->waited = true;
  }
  return platform_->status;
}

#endif

// Reads byte by byte so that whatever follows the marker is left for ReadRest(). Gives false when
// the output ends first.
bool TRunningChild::ReadUntil(const std::string& marker) {
  std::string seen;
  for (char byte; ReadByte(byte);) {
    seen += byte;
    if (seen.size() >= marker.size() && seen.compare(seen.size() - marker.size(), marker.size(), marker) == 0) return true;
  }
  return false;
}

TChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<TEnvironmentSetting>& environment) {
  TRunningChild child(program, arguments, environment);
  // The output is read to its end before waiting: a child blocked on a full pipe would never exit.
  // Wait() then joins the error reader, so Err() is complete in the last line.
  std::string out = child.ReadRest();
  const int status = child.Wait();
  return {std::move(out), child.Err(), status};
}

namespace {
constexpr const char* kWorkBegun = "--- work begun ---";
}

void KillRepeatedlyWhileWorking(int times, const std::vector<TEnvironmentSetting>& environment,
                                const std::function<void(int kill)>& afterEachKill) {
  // The fixed seed repeats the same series of delays, 0 to 3 milliseconds, in each run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  for (int kill = 0; kill < times; ++kill) {
    TRunningChild child(ThisProgram(), {OnlyThisTest()}, environment);
    ASSERT_TRUE(child.ReadUntil(kWorkBegun)) << "the child did not begin its work: " << child.Err();
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    child.Kill();
    // A child that finishes before the kill returns its own exit status, and the test fails: its
    // work must outlast the longest delay.
    ASSERT_EQ(child.Wait(), -1) << "the child ended by itself: " << child.Err();
    afterEachKill(kill);
    // A failed ASSERT inside the callback leaves only the callback, so the loop has to check for
    // it.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

void AnnounceWorkBegun() {
  std::fputs(kWorkBegun, stdout);
  // Output to a pipe is buffered, so without the flush the parent would keep waiting for the
  // marker.
  std::fflush(stdout);
}

std::string ThisProgram() { return NativeOperatingSystem().ProgramFile(); }

std::string OnlyThisTest() {
  // There is a current test only while one runs, so this must be called from inside a test. Test B
  // of suite A gives --gtest_filter=A.B.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}
