// SPDX-License-Identifier: MIT
// A Windows machine for a test: the simulated one, or, in the Windows build, the real one with
// the same directories (C:\Apps\Prog, C:\Apps\Acme, D:\Data). Tests of the Windows rules run on
// every kind this build has, so the stated rows hold for the simulation and for real Win32.
#pragma once

#include "OperatingSystem.h"
#include "SimulatedWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

enum class TMachineKind { Simulated, Win32 };

class TWindowsTestMachine {
 public:
  // Installs the simulated machine for the object's life; the real one is the native machine,
  // whose current directory is put back when the object goes.
  explicit TWindowsTestMachine(TMachineKind kind);
  ~TWindowsTestMachine();
  TWindowsTestMachine(const TWindowsTestMachine&) = delete;
  TWindowsTestMachine& operator=(const TWindowsTestMachine&) = delete;

  TMachineKind Kind() const { return kind_; }
  TOperatingSystem& Machine();
  // Writes a file of these bytes.
  void MakeFile(const std::string& path, const std::string& bytes = "");
  // Makes `programFile` the running program's file. The simulated machine is told so. On the
  // real one the test runs again in a copy of this test program placed at that path, and its
  // outcome becomes part of this test's; a copy goes on only with the cases of its own place.
  // True when the case is to run here.
  bool PlaceProgram(const std::string& programFile);

 private:
  TMachineKind kind_;
  std::unique_ptr<TSimulatedWindows> simulated_;
  std::unique_ptr<TInstalledOperatingSystem> installed_;
  std::optional<std::string> savedDirectory_;
  std::set<std::string> placesRun_;  // each copy runs all cases of its place at once
};

// The kinds of this build: the simulated machine everywhere, real Win32 on Windows.
std::vector<TMachineKind> WindowsMachineKinds();
std::string MachineKindName(const ::testing::TestParamInfo<TMachineKind>& info);
