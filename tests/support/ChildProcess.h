// SPDX-License-Identifier: MIT
// Programs that a test starts: the command-line tool under test, or a copy of the test program
// itself in a mode of its own. No shell stands between: each argument reaches the program as
// given, and standard input is empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A variable the child sees with this value, or without it (no value).
struct TEnvironmentSetting {
  std::string Name;
  std::optional<std::string> Value;
};

struct TChildOutcome {
  std::string Out;
  std::string Err;
  int Status;  // the exit status; -1 when the child did not end by itself
};

// A started child whose standard output the test reads as it comes; its standard error is
// collected on the side. A child still running when the object goes is killed.
class TRunningChild {
 public:
  TRunningChild(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<TEnvironmentSetting>& environment = {});
  ~TRunningChild();
  TRunningChild(const TRunningChild&) = delete;
  TRunningChild& operator=(const TRunningChild&) = delete;

  // The next byte of standard output; false at its end.
  bool ReadByte(char& byte);
  // Reads standard output up to and including the first `marker`; false when it ends first.
  bool ReadUntil(const std::string& marker);
  // The rest of standard output, up to its end.
  std::string ReadRest();
  // Whether the child has not ended yet.
  bool Running();
  // Ends the child at once, wherever it is.
  void Kill();
  // Asks the child to end, so that it can clean up first (a display server its lock file); on
  // Windows the same as Kill.
  void Terminate();
  // Waits for the end: the exit status, or -1 when Kill ended it.
  int Wait();
  // Standard error, complete once Wait has returned.
  const std::string& Err() const { return err_; }

 private:
  struct TPlatform;
  TPlatform* platform_;
  std::string err_;
};

// Runs a program to its end.
TChildOutcome RunChild(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<TEnvironmentSetting>& environment = {});

// Kills children at random moments of their work, `times` times: each child is the test now
// running, started again with `environment` added (by which it knows to do its part), and is
// killed within 3 ms after it has called AnnounceWorkBegun. `afterEachKill` runs after each.
// A child that ends by itself, or that never announces its work, fails the test.
void KillRepeatedlyWhileWorking(int times, const std::vector<TEnvironmentSetting>& environment,
                                const std::function<void(int kill)>& afterEachKill);
// Tells the parent that the child's work has begun.
void AnnounceWorkBegun();

// The running test program's own executable.
std::string ThisProgram();
// The --gtest_filter argument that runs only the test now running.
std::string OnlyThisTest();
