// SPDX-License-Identifier: MIT
// describe-all: every catalog type described with its ancestors, against copying the same
// bytes from the recorded descriptions. The described text must read exactly as recorded.
#include "DescribeBench.h"

#include "BenchReport.h"
#include "DescribeAll.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void KeepLine(std::string& text, std::string_view line) {
  text.append(line);
  text.push_back('\n');
}

// The lines of the recorded descriptions, as views into the recorded text.
const std::vector<std::string_view>& RecordedLines() {
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> r;
    std::string_view rest = RecordedDescriptions();
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      r.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
    return r;
  }();
  return lines;
}

void BM_DescribeAll(benchmark::State& state) {
  std::string kept;
  for (auto _ : state) {
    kept.clear();
    DescribeAllTypes(kept);
    benchmark::DoNotOptimize(kept.data());
  }
  if (const std::string difference = DifferenceFromRecorded(kept); !difference.empty())
    state.SkipWithError(difference.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kept.size()));
}

// Each type described on its own, from the type list listed once or kGrowth times over: a
// longer list costs no more per type.
void BM_DescribeListed(benchmark::State& state, int times) {
  std::string kept;
  for (auto _ : state) {
    DescribeListedTypes(kept, times);
    benchmark::DoNotOptimize(kept.data());
  }
}

void BM_DescribeAllCopyBaseline(benchmark::State& state) {
  const std::vector<std::string_view>& lines = RecordedLines();
  std::string kept;
  for (auto _ : state) {
    kept.clear();
    for (std::string_view line : lines) KeepLine(kept, line);
    benchmark::DoNotOptimize(kept.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kept.size()));
}

}  // namespace

void RegisterDescribeBenchmarks() {
  Repeated(benchmark::RegisterBenchmark(kDescribeAll, BM_DescribeAll));
  Repeated(benchmark::RegisterBenchmark(kDescribeAllBaseline, BM_DescribeAllCopyBaseline));
  Repeated(benchmark::RegisterBenchmark(kDescribeListedOnce, BM_DescribeListed, 1));
  Repeated(benchmark::RegisterBenchmark(kDescribeGrown, BM_DescribeListed, kGrowth));
}
