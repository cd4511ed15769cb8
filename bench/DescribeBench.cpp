// describe-all: every catalog type described with its ancestors, against copying the same
// bytes from a text rendered beforehand.
#include "DescribeBench.h"

#include "Describer.h"
#include "TypeCatalog.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void KeepLine(void* context, std::string_view line) {
  auto* text = static_cast<std::string*>(context);
  text->append(line);
  text->push_back('\n');
}

const std::vector<CatalogEntry>& Types() {
  static const std::vector<CatalogEntry> types = SortedCatalog();
  return types;
}

// The lines of every description, rendered once, as views into one text.
struct Prerendered {
  std::string Text;
  std::vector<std::string_view> Lines;
};

const Prerendered& PrerenderedCatalog() {
  static const Prerendered rendered = [] {
    Prerendered r;
    IncludeAncestors = true;
    for (const CatalogEntry& entry : Types()) DescribeType(0, entry.Name, entry.Record, KeepLine, &r.Text);
    std::string_view rest = r.Text;
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      r.Lines.push_back(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
    return r;
  }();
  return rendered;
}

void BM_DescribeAll(benchmark::State& state) {
  IncludeAncestors = true;
  std::string kept;
  for (auto _ : state) {
    kept.clear();
    for (const CatalogEntry& entry : Types()) DescribeType(0, entry.Name, entry.Record, KeepLine, &kept);
    benchmark::DoNotOptimize(kept.data());
  }
  if (kept != PrerenderedCatalog().Text) state.SkipWithError("descriptions differ from the rendered text");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kept.size()));
}

void BM_DescribeAllCopyBaseline(benchmark::State& state) {
  const Prerendered& rendered = PrerenderedCatalog();
  std::string kept;
  for (auto _ : state) {
    kept.clear();
    for (std::string_view line : rendered.Lines) KeepLine(&kept, line);
    benchmark::DoNotOptimize(kept.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kept.size()));
}

}  // namespace

void RegisterDescribeBenchmarks() {
  benchmark::RegisterBenchmark(kDescribeAll, BM_DescribeAll);
  benchmark::RegisterBenchmark(kDescribeAllBaseline, BM_DescribeAllCopyBaseline);
}
