// SPDX-License-Identifier: MIT
// Kaleidex benchmarks: each figure is measured against a baseline in the same run and printed
// as a ratio, with the target it must meet.
#include "BenchReport.h"
#include "CompareBench.h"
#include "DescribeBench.h"
#include "StaticReadBench.h"
#include "ToolBench.h"
#include "QtFolderBench.h"
#include "WindowBench.h"

#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A figure is the measured time over the baseline's, times `Scale`; `Floor` is what a
// hand-written version of the same job gave, describing anew, where one was measured.
struct Figure {
  const char* Name;
  std::string Measured;
  std::string Baseline;
  double Target;
  double Floor = 0;
  double Scale = 1;
};

QtMessageHandler gQtMessages = nullptr;

// Qt's offscreen platform warns at every child window that it cannot pass size hints on, which
// says nothing about Kaleidex; every other message goes on to Qt's own handler.
void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  if (gQtMessages != nullptr) gQtMessages(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  gQtMessages = qInstallMessageHandler(DropSizeHintNotice);
  if (RunStartupChild(argc, argv) || RunSymbolsChild(argc, argv)) return 0;

  int appArgc = 1;
  QApplication app(appArgc, argv);
  RegisterDescribeBenchmarks();
  RegisterStaticReadBenchmarks();
  RegisterCompareBenchmarks();
  RegisterWindowBenchmarks(argv[0]);
  RegisterToolBenchmarks(argv[0]);
  RegisterQtFolderBenchmarks();
  // Google Benchmark names a run of one iteration in real or manual time like this.
  const std::string startupSuffix = "/iterations:1/real_time";
  const std::string memory = std::string(":") + kPeakMemoryCounter;
  const std::string switchSuffix = "/iterations:1/manual_time";
  const Figure figures[] = {
      {"describe-all", kDescribeAll, kDescribeAllBaseline, 5, 4.9},
      {"search-miss", kSearchMiss, kSearchMissBaseline, 4, 2.8},
      {"show-longest", kShowLongest, kShowLongestBaseline, 1.3},
      {"startup", kStartup + startupSuffix, kStartupBaseline + startupSuffix, 1.1},
      {"startup-memory", kStartup + startupSuffix + memory, kStartupBaseline + startupSuffix + memory, 1.1},
      {"qt-switch", kQtSwitch + switchSuffix, kStartupBaseline + startupSuffix, 0.5},
      {"qt-search-miss", kQtSearchMiss, kQtSearchMissBaseline, 3, 2.2},
      {"qt-dir-open", kQtFolderOpen, kQtFolderOpenBaseline, 1.5},
      {"filter-keystroke", kFilterKeystroke, kFilterKeystrokeBaseline, 1.2},
      // Per type, a list 16 times as long against the class library's own.
      {"describe-growth", kDescribeGrown, kDescribeListedOnce, 1.2, 1.0, 1.0 / kGrowth},
      {"search-growth", kSearchMissGrown, kSearchMiss, 1.2, 1.0, 1.0 / kGrowth},
      {"qt-one-name", kQtOneName + startupSuffix, kToolVersion + startupSuffix, 2},
      {"big-list", kBigList + startupSuffix, kBigListSymbols + startupSuffix, 2},
      {"json-list-qt", kJsonListQt + startupSuffix, kJsonListQtBaseline + startupSuffix, 2},
      {"static-read-widgets", kStaticReadWidgets, kStaticReadWidgetsBaseline, 1.0},
      {"compare-widgets", kCompareWidgets, kCompareWidgetsBaseline, 1.5},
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
    const double ratio = measured / baseline * f.Scale;
    allMet = allMet && ratio <= f.Target;
    if (f.Floor > 0)
      std::printf("%s: %.2fx (target %gx, floor %gx)\n", f.Name, ratio, f.Target, f.Floor);
    else
      std::printf("%s: %.2fx (target %gx)\n", f.Name, ratio, f.Target);
  }
  benchmark::Shutdown();
  return allMet ? 0 : 1;
}
