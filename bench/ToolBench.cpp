// SPDX-License-Identifier: MIT
// kaleidex-describe as a script runs it: one process describing one name of the Qt library,
// against one that prints its version, so that the figure is what the name costs beyond
// starting a process with Qt's libraries loaded.
#include "ToolBench.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Runs the tool with `arguments`, reads and drops its output; a failure ends the figure.
void RunTool(benchmark::State& state, const std::string& arguments) {
  const std::string command = std::string("'") + KALEIDEX_DESCRIBE + "' " + arguments;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
      state.SkipWithError("the tool could not be started");
      return;
    }
    char buffer[4096];
    std::size_t read = 0;
    while (std::fread(buffer, 1, sizeof buffer, child) > 0) ++read;
    if (pclose(child) != 0 || read == 0) state.SkipWithError("the tool failed");
  }
}

void BM_QtOneName(benchmark::State& state) { RunTool(state, "--library qt Qt::AlignmentFlag"); }
void BM_ToolVersion(benchmark::State& state) { RunTool(state, "--version"); }

}  // namespace

void RegisterToolBenchmarks() {
  ChildRuns(benchmark::RegisterBenchmark(kQtOneName, BM_QtOneName))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kToolVersion, BM_ToolVersion))->UseRealTime();
}
