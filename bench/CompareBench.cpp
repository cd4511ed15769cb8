// SPDX-License-Identifier: MIT
// compare-widgets: Debian 12's libQt6Widgets (Qt 6.4) against Debian 13's (Qt 6.8), both read
// from their bytes and compared, against reading the two files alone. The files are the ones
// the tests fetch into the build tree.
#include "CompareBench.h"

#include "BenchReport.h"
#include "LibraryComparison.h"
#include "QtLibraryFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Times two loops over the same pair of files. One opens both and compares their catalogs, the
// other stops once it has the catalogs, so what separates the two figures is the cost of the
// comparison. Both are registered with the same repetitions, and each gives up before its loop
// when a file is absent.
const char* const kOldWidgets = KALEIDEX_DEBIAN_PACKAGES "/bookworm-amd64/root/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6";
const char* const kNewWidgets = KALEIDEX_DEBIAN_PACKAGES "/trixie-amd64/root/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6";

// On false the state already carries the error, and the caller has to return without entering its
// loop.
bool FilesFetched(benchmark::State& state) {
  if (std::filesystem::exists(kOldWidgets) && std::filesystem::exists(kNewWidgets)) return true;
  state.SkipWithError("Debian's widgets are not fetched: run the tests first");
  return false;
}

void BM_CompareWidgets(benchmark::State& state) {
  if (!FilesFetched(state)) return;
  std::size_t changed = 0;
  for (auto _ : state) {
    const std::unique_ptr<QtLibraryFile> older = QtLibraryFile::Open(kOldWidgets);
    const std::unique_ptr<QtLibraryFile> newer = QtLibraryFile::Open(kNewWidgets);
    // Both files are opened anew in each iteration, so reading counts here just as in the
    // baseline.
    const LibraryComparison comparison =
        CompareTypeLists(older->Catalog(), newer->Catalog(), ListedTypes::MetaObjectTypes);
    changed = comparison.Types.size();
    benchmark::DoNotOptimize(comparison.Types.data());
  }
  // An empty comparison would make the ratio meaningless, so it fails the figure instead of
  // reporting a time.
  if (changed == 0) state.SkipWithError("the two versions compare equal");
}

void BM_ReadWidgets(benchmark::State& state) {
  if (!FilesFetched(state)) return;
  for (auto _ : state) {
    const std::unique_ptr<QtLibraryFile> older = QtLibraryFile::Open(kOldWidgets);
    const std::unique_ptr<QtLibraryFile> newer = QtLibraryFile::Open(kNewWidgets);
    benchmark::DoNotOptimize(older->Catalog().data());
    benchmark::DoNotOptimize(newer->Catalog().data());
  }
}

}  // namespace

void RegisterCompareBenchmarks() {
  Repeated(benchmark::RegisterBenchmark(kCompareWidgets, BM_CompareWidgets));
  Repeated(benchmark::RegisterBenchmark(kCompareWidgetsBaseline, BM_ReadWidgets));
}
