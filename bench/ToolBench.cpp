// SPDX-License-Identifier: MIT
// kaleidex-describe as a script runs it: one process describing one name of the Qt library,
// against one that prints its version, so that the figure is what the name costs beyond
// starting a process with Qt's libraries loaded; and one listing a generated library of 20,000
// gadgets, against a process that only reads that file's dynamic symbols; and every type of the
// Qt library as one JSON document, against its type list as text.
#include "ToolBench.h"

#include "BenchReport.h"
#include "ElfExports.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `program` with `arguments`, reads and drops its output; a failure ends the figure.
void RunChild(benchmark::State& state, const std::string& program, const std::string& arguments) {
  const std::string command = "'" + program + "' " + arguments;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
      state.SkipWithError("the child could not be started");
      return;
    }
    char buffer[4096];
    std::size_t read = 0;
    while (std::fread(buffer, 1, sizeof buffer, child) > 0) ++read;
    if (pclose(child) != 0 || read == 0) state.SkipWithError("the child failed");
  }
}

// Runs the tool with `arguments`, its output going to /dev/null, so that the figure is the
// tool's writing and not a pipe's carrying; a failure ends the figure.
void RunToolToNull(benchmark::State& state, std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), KALEIDEX_DESCRIBE);
  arguments.push_back(nullptr);
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, KALEIDEX_DESCRIBE, &actions, nullptr, const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("the tool failed");
  }
}

const char* gProgram = nullptr;
const std::string kBigLibraryPath = KALEIDEX_BIG_LIBRARY;

void BM_QtOneName(benchmark::State& state) { RunChild(state, KALEIDEX_DESCRIBE, "--library qt Qt::AlignmentFlag"); }
void BM_ToolVersion(benchmark::State& state) { RunChild(state, KALEIDEX_DESCRIBE, "--version"); }
void BM_BigList(benchmark::State& state) { RunChild(state, KALEIDEX_DESCRIBE, "--list --library '" + kBigLibraryPath + "'"); }
void BM_JsonListQt(benchmark::State& state) { RunToolToNull(state, {"--library", "qt", "--list", "--format", "json"}); }
void BM_JsonListQtBaseline(benchmark::State& state) { RunToolToNull(state, {"--library", "qt", "--list"}); }
void BM_BigListSymbols(benchmark::State& state) {
  RunChild(state, gProgram, "'--symbols-child=" + kBigLibraryPath + "'");
}

}  // namespace

bool RunSymbolsChild(int argc, char** argv) {
  constexpr const char* kOption = "--symbols-child=";
  if (argc != 2 || std::strncmp(argv[1], kOption, std::strlen(kOption)) != 0) return false;
  std::printf("%zu\n", ReadElfExports(argv[1] + std::strlen(kOption)).MetaObjects.size());
  return true;
}

void RegisterToolBenchmarks(const char* program) {
  gProgram = program;
  ChildRuns(benchmark::RegisterBenchmark(kQtOneName, BM_QtOneName))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kToolVersion, BM_ToolVersion))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kBigList, BM_BigList))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kBigListSymbols, BM_BigListSymbols))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kJsonListQt, BM_JsonListQt))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kJsonListQtBaseline, BM_JsonListQtBaseline))->UseRealTime();
}
