// SPDX-License-Identifier: MIT
#include "QtFolderBench.h"

#include "MetaObjectLibrary.h"
#include "QtInstallation.h"
#include "QtLibraryFile.h"

#include <QFile>
#include <QLibraryInfo>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times opening an unpacked Qt folder and, as the baseline, reading and building the machine's own
// Qt. Each iteration starts over and keeps no result from the one before. The two are registered
// together or not at all.
const std::string kDebian13 = KALEIDEX_DEBIAN_PACKAGES "/trixie-amd64/root";

void BM_OpenDebian13Qt(benchmark::State& state) {
  for (auto _ : state) {
    const std::unique_ptr<QtLibraryFile> folder = QtLibraryFile::Open(kDebian13);
    benchmark::DoNotOptimize(folder->Catalog().data());
  }
}

// What the first use of the Qt library does: every module of the machine read and built.
void BM_ReadMachineQt(benchmark::State& state) {
  // The folders are looked up once, before the loop, so only reading and building are timed.
  const std::string libraries = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::LibrariesPath)).toStdString();
  const QtInstallationFolders folders = {libraries, libraries + "/metatypes",
                                         QFile::encodeName(QLibraryInfo::path(QLibraryInfo::HeadersPath)).toStdString()};
  for (auto _ : state) {
    const MetaObjectLibrary library = BuildMetaObjectLibrary(ReadQtInstallation(folders).List);
    benchmark::DoNotOptimize(library.Catalog.data());
  }
}

}  // namespace

void RegisterQtFolderBenchmarks() {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_directory(kDebian13, error)) return;
  benchmark::RegisterBenchmark(kQtFolderOpen, BM_OpenDebian13Qt)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(kQtFolderOpenBaseline, BM_ReadMachineQt)->Unit(benchmark::kMillisecond);
}
