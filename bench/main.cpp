// Kaleidex benchmarks: each figure is measured against a baseline in the same run and printed
// as a ratio, with the target it must meet.
#include "BenchReport.h"
#include "DescribeBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Figure {
  const char* Name;
  const char* Measured;
  const char* Baseline;
  double Target;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterDescribeBenchmarks();
  const Figure figures[] = {
      {"describe-all", kDescribeAll, kDescribeAllBaseline, 20},
  };

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  bool allMet = true;
  std::printf("\n");
  for (const Figure& f : figures) {
    const double measured = reporter.Time(f.Measured), baseline = reporter.Time(f.Baseline);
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
