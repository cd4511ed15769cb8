// Kaleidex benchmarks: each figure is measured against a baseline in the same run and printed
// as a ratio, with the target it must meet.
#include "BenchReport.h"
#include "DescribeBench.h"
#include "WindowBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

struct Figure {
  const char* Name;
  std::string Measured;
  std::string Baseline;
  double Target;
};

}  // namespace

int main(int argc, char** argv) {
  if (RunStartupChild(argc, argv)) return 0;

  int appArgc = 1;
  QApplication app(appArgc, argv);
  RegisterDescribeBenchmarks();
  RegisterWindowBenchmarks(argv[0]);
  // Google Benchmark names a run with a fixed iteration count and real time like this.
  const std::string startupSuffix = "/iterations:" + std::to_string(kStartupRuns) + "/real_time";
  const std::string memory = std::string(":") + kPeakMemoryCounter;
  const std::string switchSuffix = "/iterations:" + std::to_string(kStartupRuns) + "/manual_time";
  const Figure figures[] = {
      {"describe-all", kDescribeAll, kDescribeAllBaseline, 6},
      {"search-miss", kSearchMiss, kSearchMissBaseline, 10},
      {"show-longest", kShowLongest, kShowLongestBaseline, 1.3},
      {"startup", kStartup + startupSuffix, kStartupBaseline + startupSuffix, 1.1},
      {"startup-memory", kStartup + startupSuffix + memory, kStartupBaseline + startupSuffix + memory, 1.1},
      {"qt-switch", kQtSwitch + switchSuffix, kStartupBaseline + startupSuffix, 1.0},
      {"qt-search-miss", kQtSearchMiss, kQtSearchMissBaseline, 10},
  };

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  bool allMet = true;
  std::printf("\n");
  for (const Figure& f : figures) {
    const double measured = reporter.Value(f.Measured), baseline = reporter.Value(f.Baseline);
    if (measured <= 0 || baseline <= 0) {
      std::printf("%s: not measured\n", f.Name);
      allMet = false;
      continue;
    }
    const double ratio = measured / baseline;
    allMet = allMet && ratio <= f.Target;
    std::printf("%s: %.2fx (target %gx)\n", f.Name, ratio, f.Target);
  }
  benchmark::Shutdown();
  return allMet ? 0 : 1;
}
