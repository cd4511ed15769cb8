// SPDX-License-Identifier: MIT
// Collects the benchmark results of one run so that each figure can be printed as a ratio of
// its measurement to its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The in-process figures run this many short times each, interleaved at random with the others
// (bench/run asks for that), and each side of a ratio is the median of its runs: both sides then
// meet the same load, and a burst of it moves a few runs, not the figure.
inline constexpr int kRepetitions = 30;

inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b) {
  return b->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
}

// The figures measured in whole child processes run this many children, one per run, and their
// runs are interleaved with all others like the in-process figures' runs; each side of a ratio
// is again the median. A child's start-up swings by a tenth from one to the next on a quiet
// machine, so it takes this many for a median that holds from run to run.
inline constexpr int kChildRuns = 75;

inline benchmark::internal::Benchmark* ChildRuns(benchmark::internal::Benchmark* b) {
  return b->Iterations(1)->Repetitions(kChildRuns)->DisplayAggregatesOnly(true);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        Keep(run.benchmark_name(), run);
      else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        Keep(WithoutRepetitions(run.run_name), run);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The real time per iteration of a benchmark, or one of its counters ("name:counter"); for a
  // repeated benchmark, the median of its runs.
  double Value(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second;
  }

 private:
  // A figure names a benchmark as it is registered, without the "/repeats:N" of its runs.
  static std::string WithoutRepetitions(benchmark::BenchmarkName name) {
    name.repetitions.clear();
    return name.str();
  }
  void Keep(const std::string& name, const Run& run) {
    values_[name] = run.GetAdjustedRealTime();
    for (const auto& [counter, value] : run.counters) values_[name + ":" + counter] = value.value;
  }

  std::map<std::string, double> values_;
};
