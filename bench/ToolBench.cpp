// SPDX-License-Identifier: MIT
// json-list-qt: every type of the Qt library as one JSON document, against its type list as
// text; both written to /dev/null by a process of the tool.
#include "ToolBench.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

// Runs the tool with `arguments`, its output thrown away; whether it ended with status 0.
bool RunTool(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), KALEIDEX_DESCRIBE);
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, KALEIDEX_DESCRIBE, &actions, nullptr, const_cast<char**>(arguments.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Tool(benchmark::State& state, std::vector<const char*> arguments) {
  for (auto _ : state)
    if (!RunTool(arguments)) state.SkipWithError("the tool failed");
}

}  // namespace

void RegisterToolBenchmarks() {
  ChildRuns(benchmark::RegisterBenchmark(kJsonListQt, BM_Tool, std::vector<const char*>{"--library", "qt", "--list", "--format", "json"}))
      ->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kJsonListQtBaseline, BM_Tool, std::vector<const char*>{"--library", "qt", "--list"}))
      ->UseRealTime();
}
