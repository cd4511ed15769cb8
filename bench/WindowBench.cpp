// SPDX-License-Identifier: MIT
// Figures of the window: a description search that finds nothing, showing the longest
// description, and start-up to a painted window, each against a plain Qt baseline.
#include "WindowBench.h"

#include "BareWindow.h"
#include "Beep.h"
#include "BenchReport.h"
#include "DescribeBench.h"
#include "DescriptionLines.h"
#include "DescriptionMemo.h"
#include "FindDialog.h"
#include "TypeCatalog.h"
#include "UCompGlobal.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QToolButton>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* gProgram = nullptr;
constexpr const char* kMissingText = "no type says this";

// The one main window of the benchmark process, shown on the offscreen platform.
TForm1& Window() {
  static TForm1* window = [] {
    SetBeepHook([] {});
    auto* form = new TForm1;
    form->show();
    QApplication::processEvents();
    return form;
  }();
  return *window;
}

// The window showing `library` afresh: nothing selected, ancestors shown (its default). Every
// window figure starts from here, so that none depends on which ran before it.
TForm1& FreshWindow(const char* library) {
  TForm1& form = Window();
  form.ShowLibrary(*WindowLibraries().Named(library));
  form.ShowAncestors->setChecked(true);
  form.TakeAncestorsChoice();
  return form;
}

// The rendered descriptions of the list's items, for the substring baselines.
std::vector<std::string> ListDescriptions(TForm1& form) {
  std::vector<std::string> descriptions;
  for (int i = 0; i < form.ListBox1->count(); ++i) {
    form.DescribeListItem(i);
    descriptions.push_back(LineBuffer->TakeText());
  }
  return descriptions;
}

// The description search for kMissingText over the window's list, `state`'s iterations long.
void SearchForMissing(benchmark::State& state, TForm1& form) {
  form.FindDialog1->SetFindText(kMissingText);
  SearchDescriptions = true;
  for (auto _ : state) form.FindDialog1Find(nullptr);
  if (form.SelectedTypeIndex() != -1) state.SkipWithError("the search found something");
}

void FindMissingInEach(benchmark::State& state, const std::vector<std::string>& descriptions) {
  const std::string text = kMissingText;
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& description : descriptions) found += description.find(text) != std::string::npos;
    benchmark::DoNotOptimize(found);
  }
}

void BM_SearchMiss(benchmark::State& state) { SearchForMissing(state, FreshWindow("class")); }

// The same search with the class library's types listed kGrowth times over.
void BM_SearchMissGrown(benchmark::State& state) {
  TForm1& form = FreshWindow("class");
  for (int time = 1; time < kGrowth; ++time)
    for (const CatalogEntry& entry : TypeCatalog()) form.RegisterType(entry.Name, entry.Record);
  SearchForMissing(state, form);
  if (form.ListBox1->count() != 190 * kGrowth) state.SkipWithError("the list is not the class library 16 times over");
  form.ShowLibrary(*WindowLibraries().Named("class"));
}

void BM_SearchMissBaseline(benchmark::State& state) {
  FindMissingInEach(state, ListDescriptions(FreshWindow("class")));
}

int IndexOf(TForm1& form, const QString& name) { return form.ListedTypeIndex(name); }

void BM_ShowLongest(benchmark::State& state) {
  TForm1& form = FreshWindow("class");
  form.SelectTypeIndex(IndexOf(form, "TStringGrid"));
  // The list refilled and selected above is painted here, before the loop, as the baseline's
  // window is: its repaint is the set-up's, not the display's.
  QApplication::processEvents();
  for (auto _ : state) {
    form.ShowSelectedType();
    QApplication::processEvents();
  }
}

// The baseline edit stands where the memo stands, in a window of the same widgets, so that both
// sides paint the same amount of window.
void BM_ShowLongestBaseline(benchmark::State& state) {
  TForm1& form = FreshWindow("class");
  form.SelectTypeIndex(IndexOf(form, "TStringGrid"));
  form.ShowSelectedType();
  const QString text = form.Memo1->toPlainText();
  std::unique_ptr<QMainWindow> window = BareWindow();
  auto* edit = window->findChild<QPlainTextEdit*>();
  edit->setReadOnly(true);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    edit->setPlainText(text);
    QApplication::processEvents();
  }
}

// The Qt library's description search, in the one window switched to it and back after.
void BM_QtSearchMiss(benchmark::State& state) {
  SearchForMissing(state, FreshWindow("qt"));
  Window().ShowLibrary(*WindowLibraries().Named("class"));
}

void BM_QtSearchMissBaseline(benchmark::State& state) {
  const std::vector<std::string> descriptions = ListDescriptions(FreshWindow("qt"));
  Window().ShowLibrary(*WindowLibraries().Named("class"));
  FindMissingInEach(state, descriptions);
}

// Each switch runs in a child of its own, so that it builds the Qt library's records as the
// first switch of a run does; the child measures the switch alone.
void BM_QtSwitch(benchmark::State& state) {
  const std::string command = std::string("'") + gProgram + "' --startup-child=qt-switch";
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    long microseconds = 0;
    if (child == nullptr || std::fscanf(child, "%ld", &microseconds) != 1) state.SkipWithError("the switch child failed");
    if (child != nullptr && pclose(child) != 0) state.SkipWithError("the switch child did not end cleanly");
    state.SetIterationTime(static_cast<double>(microseconds) / 1e6);
  }
}

// Runs one start-up of the given kind in a child process; reports its peak memory.
void RunChildren(benchmark::State& state, const char* kind) {
  const std::string command = std::string("'") + gProgram + "' --startup-child=" + kind;
  double peakKilobytes = 0;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    long kilobytes = 0;
    if (child == nullptr || std::fscanf(child, "%ld", &kilobytes) != 1) state.SkipWithError("the start-up child failed");
    if (child != nullptr && pclose(child) != 0) state.SkipWithError("the start-up child did not end cleanly");
    peakKilobytes += static_cast<double>(kilobytes);
  }
  state.counters[kPeakMemoryCounter] = peakKilobytes / static_cast<double>(state.iterations());
}

void BM_Startup(benchmark::State& state) { RunChildren(state, "full"); }
void BM_StartupBaseline(benchmark::State& state) { RunChildren(state, "bare"); }

// Runs `act` and processes events until `widget` (or, when `anyOfWindow`, any widget of its
// window) has been painted.
template <typename Act>
void ActUntilPainted(QWidget& widget, bool anyOfWindow, Act act) {
  struct PaintWatch : QObject {
    QWidget* Widget;
    bool AnyOfWindow;
    bool Painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* painted = static_cast<QWidget*>(watched);
        if (AnyOfWindow ? painted->window() == Widget : painted == Widget) Painted = true;
      }
      return false;
    }
  } watch;
  watch.Widget = &widget;
  watch.AnyOfWindow = anyOfWindow;
  qApp->installEventFilter(&watch);
  act();
  for (int round = 0; round < 1000 && !watch.Painted; ++round) QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  qApp->removeEventFilter(&watch);
}

// Shows `window` and processes events until it has been painted.
void ShowPainted(QWidget& window) {
  ActUntilPainted(window, true, [&window] { window.show(); });
}

// One more character typed into a filter line over the Qt library's list, the list then laid
// out and painted anew. Each keystroke starts from the same text; setting it is not measured.
constexpr const char* kFilterStart = "item";
constexpr const char* kFilterKey = "v";

template <typename ListPainted>
void TypeFilterKeystrokes(benchmark::State& state, QLineEdit& filter, ListPainted listPainted) {
  for (auto _ : state) {
    state.PauseTiming();
    filter.setText(kFilterStart);
    listPainted([] {});
    state.ResumeTiming();
    listPainted([&filter] { filter.insert(kFilterKey); });
  }
}

// The window's filter, with a type shown that both texts leave shown.
void BM_FilterKeystroke(benchmark::State& state) {
  TForm1& form = FreshWindow("qt");
  form.FilterTypes1->trigger();
  form.SelectTypeByName("QAbstractItemView");
  TypeFilterKeystrokes(state, *form.TypeFilter, [&form](auto act) { ActUntilPainted(*form.ListBox1->viewport(), false, act); });
  if (form.ListBox1->count() == 0 || form.ListBox1->count() > 40) state.SkipWithError("the filter left other names");
  form.ShowLibrary(*WindowLibraries().Named("class"));
}

// The same names in a plain string list model under Qt's own proxy, its filter line connected
// to setFilterFixedString, ignoring case, in the bare window where the main window has its list.
void BM_FilterKeystrokeBaseline(benchmark::State& state) {
  QStringList names;
  for (const CatalogEntry& entry : WindowLibraries().Named("qt")->Entries())
    if (entry.Record != nullptr) names << QString::fromLatin1(entry.Name.data(), static_cast<qsizetype>(entry.Name.size()));
  std::unique_ptr<QMainWindow> window = BareWindow();
  auto* view = window->findChild<QListView*>();
  auto* proxy = static_cast<QSortFilterProxyModel*>(view->model());
  static_cast<QStringListModel*>(proxy->sourceModel())->setStringList(names);
  proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  auto* filter = window->findChild<QLineEdit*>();
  filter->show();
  view->setGeometry(view->x(), view->y() + 24, view->width(), view->height() - 24);
  ShowPainted(*window);
  TypeFilterKeystrokes(state, *filter, [view](auto act) { ActUntilPainted(*view->viewport(), false, act); });
  if (proxy->rowCount() == 0 || proxy->rowCount() > 40) state.SkipWithError("the filter left other names");
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

bool RunStartupChild(int argc, char** argv) {
  if (argc != 2 || std::strncmp(argv[1], "--startup-child=", 16) != 0) return false;
  const std::string kind = argv[1] + 16;
  int appArgc = 1;
  QApplication app(appArgc, argv);
  if (kind == "qt-switch") {
    FrameworkStartup();
    QApplication::setApplicationName("Kaleidex");
    auto* form = new TForm1;
    ShowPainted(*form);
    QElapsedTimer timer;
    timer.start();
    ActUntilPainted(*form->ListBox1->viewport(), false, [form] { form->findChild<QAction*>("QtLibrary1")->trigger(); });
    const qint64 elapsed = timer.nsecsElapsed() / 1000;
    if (&form->ShownLibrary() != WindowLibraries().Named("qt") || form->ListBox1->count() < 200) return true;  // no number: a failure
    std::printf("%lld\n", static_cast<long long>(elapsed));
    delete form;
    FrameworkShutdown();
  } else if (kind == "full") {
    FrameworkStartup();
    QApplication::setApplicationName("Kaleidex");
    auto* form = new TForm1;
    ShowPainted(*form);
    std::printf("%ld\n", PeakKilobytes());
    delete form;
    FrameworkShutdown();
  } else {
    std::unique_ptr<QMainWindow> window = BareWindow();
    ShowPainted(*window);
    std::printf("%ld\n", PeakKilobytes());
  }
  return true;
}

void RegisterWindowBenchmarks(const char* program) {
  gProgram = program;
  Repeated(benchmark::RegisterBenchmark(kSearchMiss, BM_SearchMiss))->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark(kSearchMissBaseline, BM_SearchMissBaseline))->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark(kSearchMissGrown, BM_SearchMissGrown))->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark(kShowLongest, BM_ShowLongest))->Unit(benchmark::kMicrosecond);
  Repeated(benchmark::RegisterBenchmark(kShowLongestBaseline, BM_ShowLongestBaseline))->Unit(benchmark::kMicrosecond);
  Repeated(benchmark::RegisterBenchmark(kQtSearchMiss, BM_QtSearchMiss))->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark(kQtSearchMissBaseline, BM_QtSearchMissBaseline))->Unit(benchmark::kMillisecond);
  Repeated(benchmark::RegisterBenchmark(kFilterKeystroke, BM_FilterKeystroke))->Unit(benchmark::kMicrosecond);
  Repeated(benchmark::RegisterBenchmark(kFilterKeystrokeBaseline, BM_FilterKeystrokeBaseline))->Unit(benchmark::kMicrosecond);
  // One child per run, and the runs of the start-up figures interleaved with all others, so
  // that a child and its baseline's meet the same load.
  ChildRuns(benchmark::RegisterBenchmark(kQtSwitch, BM_QtSwitch))->UseManualTime();
  ChildRuns(benchmark::RegisterBenchmark(kStartup, BM_Startup))->UseRealTime();
  ChildRuns(benchmark::RegisterBenchmark(kStartupBaseline, BM_StartupBaseline))->UseRealTime();
}
