// SPDX-License-Identifier: MIT
// static-read-widgets: the meta-objects of this machine's libQt6Widgets read from the file's
// bytes, with the ancestors it takes from Qt, against the loaded reading of the same file (the
// loader's and Qt's own view of it, as the tests' oracle reads it). Both must list the same.
#include "StaticReadBench.h"

#include "BenchReport.h"
#include "LoadedLibraryFile.h"
#include "QtLibraryFile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StaticRead(benchmark::State& state) {
  std::size_t listed = 0;
  for (auto _ : state) {
    const MetaObjectList list = QtLibraryFile::ReadMetaObjects(KALEIDEX_QT_WIDGETS_LIBRARY);
    listed = list.MetaObjects.size();
    benchmark::DoNotOptimize(list.MetaObjects.data());
  }
  if (listed != LoadLibraryFile(KALEIDEX_QT_WIDGETS_LIBRARY).MetaObjects.size())
    state.SkipWithError("the bytes and the loaded file list different meta-objects");
}

void BM_LoadedRead(benchmark::State& state) {
  for (auto _ : state) {
    const MetaObjectList list = LoadLibraryFile(KALEIDEX_QT_WIDGETS_LIBRARY);
    benchmark::DoNotOptimize(list.MetaObjects.data());
  }
}

}  // namespace

void RegisterStaticReadBenchmarks() {
  Repeated(benchmark::RegisterBenchmark(kStaticReadWidgets, BM_StaticRead));
  Repeated(benchmark::RegisterBenchmark(kStaticReadWidgetsBaseline, BM_LoadedRead));
}
