// SPDX-License-Identifier: MIT
// The program's command line: what each argument list asks for, and the built program answering
// it, help and version without any display.
#include "ChildProcess.h"
#include "CommandLine.h"
#include "QtLibraryFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Holds the command line to account at two levels. In the test's own process, tables of argument
// lists go through WithoutQtOptions and ParseStartArguments, and the resulting request is compared
// field by field. The built programs are then run as children, by RunProgram through a shell or by
// RunChild from a word list, and judged by exit status, standard output and standard error. Status
// 2 stands for arguments kaleidex refuses and 1 for a proper request that it cannot carry out; in
// the tables, -1 stands for a request without an exit status.
TEST(CommandLine, WhatEachArgumentListAsksFor) {
  const struct {
    QStringList Arguments;
    int Status;  // -1: the window starts
    const char* TypeName;
    // Compared as a prefix, so the help row needs only the usage line and not the whole text.
    const char* OutputStart;
    const char* Error;
  } cases[] = {
      {{"kaleidex"}, -1, "", "", ""},
      {{"kaleidex", "tcollectionitem"}, -1, "TCollectionItem", "", ""},
      {{"kaleidex", "Nowhere"}, 2, "", "", "kaleidex: no type named 'Nowhere'\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "TRect"}, 2, "", "", "kaleidex: no type named 'TRect'\nTry 'kaleidex --help'.\n"},  // listed nowhere: no record
      {{"kaleidex", "TAlign", "TFont"}, 2, "", "", "kaleidex: one type name at most, not 2\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "--frobnicate"}, 2, "", "", "kaleidex: Unknown option 'frobnicate'.\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "-x"}, 2, "", "", "kaleidex: Unknown option 'x'.\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "--version"}, 0, "", "kaleidex " KALEIDEX_VERSION "\n", ""},
      {{"kaleidex", "-V"}, 0, "", "kaleidex " KALEIDEX_VERSION "\n", ""},
      {{"kaleidex", "-v"}, 2, "", "", "kaleidex: Unknown option 'v'.\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "-h"}, 0, "", "Usage: kaleidex [options] [PATH] [NAME]\n", ""},
      {{"kaleidex", "--", "--version"}, 2, "", "", "kaleidex: no type named '--version'\nTry 'kaleidex --help'.\n"},
  };
  for (const auto& c : cases) {
    const std::string label = c.Arguments.join(' ').toStdString();
    const StartRequest request = ParseStartArguments(c.Arguments);
    // An absent ExitStatus means that the window starts; value_or(-1) turns it into a number no
    // row uses as a real status, so one int column serves both outcomes.
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << label;
    EXPECT_EQ(request.TypeName, c.TypeName) << label;
    // Cuts Output to the length of the expected start. With an empty OutputStart that is zero
    // characters, so those rows say nothing about Output.
    EXPECT_EQ(request.Output.left(QString(c.OutputStart).size()), c.OutputStart) << label;
    EXPECT_EQ(request.Error, c.Error) << label;
  }
}

TEST(CommandLine, LibraryChoosesWhereTheWindowStartsAndWhereTheNameIsLookedUp) {
  const struct {
    QStringList Arguments;
    int Status;  // -1: the window starts
    const char* Library;  // its word
    const char* TypeName;
    const char* Error;
  } cases[] = {
      {{"kaleidex", "--library", "qt"}, -1, "qt", "", ""},
      {{"kaleidex", "--library=QT", "qsizepolicy::policy"}, -1, "qt", "QSizePolicy::Policy", ""},
      {{"kaleidex", "--library", "class", "tbutton"}, -1, "class", "TButton", ""},
      {{"kaleidex", "tbutton"}, -1, "class", "TButton", ""},
      {{"kaleidex", "--library", "qt", "TButton"}, 2, "qt", "", "kaleidex: no type named 'TButton'\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "QPushButton"}, 2, "class", "", "kaleidex: no type named 'QPushButton'\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "--library", "gtk"}, 2, "class", "",
       "kaleidex: unknown library 'gtk'\nTry 'kaleidex --help'.\n"},
      {{"kaleidex", "--library"}, 2, "class", "",
       "kaleidex: Missing value after '--library'.\nTry 'kaleidex --help'.\n"},
  };
  for (const auto& c : cases) {
    const std::string label = c.Arguments.join(' ').toStdString();
    const StartRequest request = ParseStartArguments(c.Arguments);
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << label;
    EXPECT_EQ(request.Error, c.Error) << label;
    // A refused request is judged by status and message alone, so the Library and TypeName columns
    // of the status 2 rows are not compared.
    if (c.Status >= 0) continue;
    // Compares pointers: the request must hold the very object that WindowLibraries() gives for
    // the word, not merely one with the same title.
    EXPECT_EQ(request.Library.get(), WindowLibraries().Named(c.Library)) << label;
    EXPECT_EQ(request.TypeName, c.TypeName) << label;
  }
}

TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
  const struct {
    QStringList Arguments;
    // The whole list that must remain, program name included and in the same order. An option that
    // takes a value takes the next word with it: "-platform offscreen TButton" leaves "TButton".
    // At the end of the list, "-platform" goes alone.
    QStringList Left;
  } cases[] = {
      {{"kaleidex", "-platform", "offscreen", "TButton"}, {"kaleidex", "TButton"}},
      {{"kaleidex", "--platform", "xcb", "-style=Fusion", "-reverse", "--library", "qt"}, {"kaleidex", "--library", "qt"}},
      {{"kaleidex", "-qwindowgeometry", "640x480", "-stylesheet", "a.qss", "--widgetcount", "-"}, {"kaleidex", "-"}},
      {{"kaleidex", "-display", ":1", "-name", "k", "-qmljsdebugger=port:1", "x"}, {"kaleidex", "x"}},
      // Not Qt's: a name, an unknown option, a value joined where Qt takes none.
      {{"kaleidex", "style", "-platform=offscreen", "--frobnicate"}, {"kaleidex", "style", "-platform=offscreen", "--frobnicate"}},
      // "--" ends the options here too.
      {{"kaleidex", "-style", "Fusion", "--", "-reverse"}, {"kaleidex", "--", "-reverse"}},
      {{"kaleidex", "-platform"}, {"kaleidex"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutQtOptions(c.Arguments), c.Left) << c.Arguments.join(' ').toStdString();
}

TEST(CommandLine, HelpAndVersionAreFoundAmongQtsOwnOptions) {
  const struct {
    QStringList Arguments;
    int Status;
    const char* OutputStart;
  } cases[] = {
      {{"kaleidex", "-platform", "offscreen", "--version"}, 0, "kaleidex " KALEIDEX_VERSION "\n"},
      {{"kaleidex", "-style", "Fusion", "--help", "TButton"}, 0, "Usage: kaleidex [options] [PATH] [NAME]\n"},
      {{"kaleidex", "TButton"}, -1, ""},
      {{"kaleidex", "-platform", "offscreen"}, -1, ""},
      {{"kaleidex", "--", "--help"}, 2, ""},  // a name, which no type has
  };
  for (const auto& c : cases) {
    // Strips first and parses what is left: the first row becomes {"kaleidex", "--version"}, so
    // "offscreen" cannot be mistaken for a type name.
    const StartRequest request = ParseStartArguments(WithoutQtOptions(c.Arguments));
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << c.Arguments.join(' ').toStdString();
    EXPECT_EQ(request.Output.left(QString(c.OutputStart).size()), c.OutputStart);
    // An error text comes with status 2 and with no other: both the answered requests (0) and
    // those that start the window (-1) must leave it empty.
    EXPECT_EQ(request.Error.isEmpty(), c.Status != 2);
  }
  // The help has to name -platform too, although WithoutQtOptions takes that option away before
  // the parser sees it.
  const QString help = ParseStartArguments({"kaleidex", "--help"}).Output;
  for (const char* part : {"-h, --help", "-V, --version", "PATH", "NAME", "-platform"})
    EXPECT_TRUE(help.contains(part)) << part;
}

struct Outcome {
  std::string Out, Err;
  // The exit status, or -1 if the command could not be started or did not exit normally.
  int Status;
};

// The built program with `arguments`, in an environment of `environment` (VAR=value ...).
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  // popen hands back standard output only, so standard error takes a detour through a file. The
  // process id in its name keeps test processes running at the same time apart.
  const std::string errFile = testing::TempDir() + "kaleidex-command-line-" + std::to_string(getpid()) + ".err";
  // The shell sees `arguments` unquoted, which lets a test pass redirections or several commands
  // in it. The redirection of standard error stands last and therefore belongs to the last command
  // of the line.
  const std::string command =
      "env " + environment + " '" KALEIDEX_EXECUTABLE "' " + arguments + " 2>'" + errFile + "'";
  Outcome outcome{"", "", -1};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads until the end of the pipe: 5000 bytes arrive as 4096 and then 904. Appending by count
    // keeps zero bytes, which a C string would end at.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.Out.append(buffer, n);
    // pclose waits for the shell to end, so it has to follow the reading: a child with much to
    // write could otherwise be cut off. The error file is read only after this wait.
    const int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; an end by a signal is reported as -1.
    outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) outcome.Err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return outcome;
}

// No display of any kind: starting the GUI library would fail here.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

TEST(Program, AnswersHelpAndVersionWithoutADisplay) {
  const Outcome version = RunProgram(kNoDisplay, "--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "kaleidex " KALEIDEX_VERSION "\n");
  EXPECT_EQ(version.Err, "");
  const Outcome help = RunProgram(kNoDisplay, "--help");
  EXPECT_EQ(help.Status, 0);
  // rfind with position 0 can match only at the very start, so this asks whether the output begins
  // with the usage line.
  EXPECT_EQ(help.Out.rfind("Usage: kaleidex [options] [PATH] [NAME]\n", 0), 0u) << help.Out;
  EXPECT_EQ(help.Err, "");
}

TEST(Program, RefusesUnknownNamesAndOptionsBeforeAnyWindow) {
  // Qt takes -platform and -style itself, so what is left is the name alone.
  const Outcome unknown = RunProgram(kNoDisplay, "-platform offscreen -style Fusion Nowhere");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Out, "");
  // Looks for the message anywhere in standard error, so other lines around it do not fail the
  // test.
  EXPECT_NE(unknown.Err.find("kaleidex: no type named 'Nowhere'\nTry 'kaleidex --help'.\n"), std::string::npos) << unknown.Err;
  const Outcome option = RunProgram(kNoDisplay, "-platform offscreen --frobnicate");
  EXPECT_EQ(option.Status, 2);
  EXPECT_NE(option.Err.find("kaleidex: Unknown option 'frobnicate'."), std::string::npos) << option.Err;
}

// With no display to open, wrong arguments are still told as such, and right ones get one line
// that says what is missing: never Qt's abort.
TEST(Program, ChecksItsArgumentsWithoutADisplayAndSaysWhenItNeedsOne) {
  constexpr const char* kNoDisplayLine = "kaleidex: cannot open the display (DISPLAY is not set, WAYLAND_DISPLAY is not set)\n";
  const struct {
    // Goes to env as it stands: the -u options first, then any VAR=value assignments.
    const char* Environment;
    const char* Arguments;
    // Tells the order of the checks: "-style Fusion Nowhere" must give 2 although there is no
    // display either, while "TButton" passes the argument check and gives 1.
    int Status;
    std::string Err;
  } cases[] = {
      {kNoDisplay, "--bogus", 2, "kaleidex: Unknown option 'bogus'.\nTry 'kaleidex --help'.\n"},
      {kNoDisplay, "-style Fusion Nowhere", 2, "kaleidex: no type named 'Nowhere'\nTry 'kaleidex --help'.\n"},
      {kNoDisplay, "--library xyz", 2, "kaleidex: unknown library 'xyz'\nTry 'kaleidex --help'.\n"},
      {kNoDisplay, "--library=qt TButton", 2, "kaleidex: no type named 'TButton'\nTry 'kaleidex --help'.\n"},
      {kNoDisplay, "TButton", 1, kNoDisplayLine},
      {kNoDisplay, "", 1, kNoDisplayLine},
      {kNoDisplay, "-style Fusion --library qt QObject", 1, kNoDisplayLine},
      {"-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711", "tbutton", 1,
       "kaleidex: cannot open the display (DISPLAY is ':4711', WAYLAND_DISPLAY is not set)\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunProgram(c.Environment, c.Arguments);
    EXPECT_EQ(outcome.Status, c.Status) << c.Arguments;
    // Compared whole, so a single additional line, such as one from Qt, fails the row.
    EXPECT_EQ(outcome.Err, c.Err) << c.Arguments;
    EXPECT_EQ(outcome.Out, "") << c.Arguments;
  }
}

TEST(Program, AnOutputThatCannotBeWrittenIsAnError) {
  // Two ways to make writing fail: /dev/full refuses each write as if the device were full, and
  // >&- starts the program with its standard output closed.
  for (const char* arguments : {"--help >/dev/full", "--version >&-"}) {
    const Outcome outcome = RunProgram(kNoDisplay, arguments);
    EXPECT_EQ(outcome.Status, 1) << arguments;
    // Only the start is fixed, because the reason after the last colon may differ between a full
    // device and a closed output.
    EXPECT_EQ(outcome.Err.rfind("kaleidex: cannot write to standard output: ", 0), 0u) << arguments << ": " << outcome.Err;
  }
}

// "-platform offscreen" gives Qt a platform that needs no display, so the window can open although
// kNoDisplay clears the variables.
TEST(Program, StartsWithAKnownNameAndRunsUntilEnded) {
  // The window comes up and stays; the test ends it after a while.
  const Outcome outcome = RunProgram(kNoDisplay, "-platform offscreen tbutton & pid=$!; sleep 2; kill $pid; wait $pid; echo status $?");
  // kill sends SIGTERM, which is 15, and wait reports a process ended by a signal as 128 + 15 =
  // 143. Had the program ended by itself within the two seconds, its own exit status would stand
  // here instead.
  EXPECT_EQ(outcome.Out, "status 143\n") << outcome.Err;
}

// Both programs' words that are no options: a word with a slash, or one that names an existing
// file or folder, is the library, as --library reads it; any other word, and every word after
// "--", is a type name. Run in the fixtures' folder, which holds the library
// libkaleidex_gauges.so and a folder qt5.
class CommandLineWords : public testing::Test {
 protected:
  // The table's relative words, such as "qt5", are looked up from the current folder. That folder
  // belongs to the whole process, so TearDown has to put it back for the tests that follow.
  void SetUp() override { std::filesystem::current_path(std::filesystem::path(kGauges).parent_path()); }
  void TearDown() override { std::filesystem::current_path(before_); }

  static const inline std::string kGauges = KALEIDEX_FIXTURE_GAUGES;

 private:
  // Initialized when the fixture is constructed, which is before SetUp changes the folder.
  std::filesystem::path before_ = std::filesystem::current_path();
};

// ParseStartArguments expects the program's name in front, whereas RunChild is given the words
// alone: {"tbutton"} becomes {"kaleidex", "tbutton"}.
QStringList KaleidexArguments(const std::vector<std::string>& words) {
  QStringList arguments{"kaleidex"};
  for (const std::string& word : words) arguments << QString::fromStdString(word);
  return arguments;
}

TEST_F(CommandLineWords, AreALibraryWhenAPathAndTypeNamesOtherwiseInBothPrograms) {
  const struct {
    std::vector<std::string> Words;
    std::string Library;  // the path that --library would be given; empty: none
    std::string Name;     // the type name; empty: none
    int KaleidexStatus;   // -1: the window starts
    // The programs differ on a name that no type has: 2 from kaleidex, 1 from the tool. A path
    // that yields no library is 1 in both.
    int DescribeStatus;
  } cases[] = {
      {{"libkaleidex_gauges.so"}, "libkaleidex_gauges.so", "", -1, 0},
      {{"libkaleidex_gauges.so", "gauge"}, "libkaleidex_gauges.so", "gauge", -1, 0},
      {{"Gauge", kGauges}, kGauges, "Gauge", -1, 0},
      {{"tbutton"}, "", "tbutton", -1, 0},
      {{"--", "libkaleidex_gauges.so"}, "", "libkaleidex_gauges.so", 2, 1},
      {{"libnone.so"}, "", "libnone.so", 2, 1},
      {{"qt"}, "", "qt", 2, 1},
      {{"./libnone.so"}, "./libnone.so", "", 1, 1},
      {{"qt5", "Gauge"}, "qt5", "Gauge", 1, 1},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& word : c.Words) label += word + " ";
    // The same request written with --library, and the name after "--".
    std::vector<std::string> explicitly;
    // {"Gauge", kGauges} is rewritten as {"--library", kGauges, "--", "Gauge"}, so the order of
    // path and name in the row must not matter.
    if (!c.Library.empty()) explicitly = {"--library", c.Library};
    // Added even when no name follows, so that the last element is then "--", which the tool's
    // list below relies on.
    explicitly.push_back("--");
    if (!c.Name.empty()) explicitly.push_back(c.Name);

    const StartRequest words = ParseStartArguments(KaleidexArguments(c.Words));
    const StartRequest written = ParseStartArguments(KaleidexArguments(explicitly));
    EXPECT_EQ(words.ExitStatus.value_or(-1), c.KaleidexStatus) << label << words.Error.toStdString();
    // The table holds no messages; the short form has to fail with the same words as the
    // written-out one.
    EXPECT_EQ(words.Error.toStdString(), written.Error.toStdString()) << label;
    if (c.KaleidexStatus == -1) {
      LibrarySource* const classLibrary = WindowLibraries().Named("class");
      // Without a path the request falls back to the class library, and with one it must not.
      EXPECT_EQ(words.Library.get() == classLibrary, c.Library.empty()) << label;
      ASSERT_EQ(written.Library.get() == classLibrary, c.Library.empty()) << label;
      // Titles and not pointers, so each request may hold a library object of its own.
      EXPECT_EQ(words.Library->Title(), written.Library->Title()) << label;
      EXPECT_EQ(words.TypeName, written.TypeName) << label;
      // Only emptiness is held against the row's Name, since TypeName comes back in the listed
      // spelling: "tbutton" gives "TButton".
      EXPECT_EQ(words.TypeName.isEmpty(), c.Name.empty()) << label;
    }

    // The tool lists a library without names.
    std::vector<std::string> toolWords = c.Words, toolWritten = explicitly;
    if (c.Name.empty()) {
      // {"libkaleidex_gauges.so"} becomes {"libkaleidex_gauges.so", "--list"}. In the written-out
      // list the option replaces "--", because after "--" it would be read as a type name.
      toolWords.push_back("--list");
      toolWritten.back() = "--list";  // in the place of "--"
    }
    const TChildOutcome tool = RunChild(KALEIDEX_DESCRIBE, toolWords);
    const TChildOutcome toolExplicitly = RunChild(KALEIDEX_DESCRIBE, toolWritten);
    EXPECT_EQ(tool.Status, c.DescribeStatus) << label << tool.Err;
    EXPECT_EQ(tool.Out, toolExplicitly.Out) << label;
    EXPECT_EQ(tool.Err, toolExplicitly.Err) << label;
    // Two silent runs would pass the comparisons above, so at least one of the streams must hold
    // something.
    EXPECT_NE(tool.Out + tool.Err, "") << label;
  }
}

// Wrong usage of either program is told in at most two lines: what is wrong (whatever the words
// it quotes hold) and where to read more, with exit status 2 and nothing on standard output.
TEST(Program, BothTellWrongUsageInTwoLinesAtMost) {
  const std::string kaleidex = KALEIDEX_EXECUTABLE, describe = KALEIDEX_DESCRIBE, gauges = KALEIDEX_FIXTURE_GAUGES;
  const struct {
    std::string Program;
    // The words after the program's name. An empty list is wrong usage for the tool only; kaleidex
    // opens its window then.
    std::vector<std::string> Arguments;
  } cases[] = {
      {kaleidex, {"--bogus"}},
      {kaleidex, {"-v"}},
      {kaleidex, {"--library"}},
      {kaleidex, {"--library", "gtk"}},
      {kaleidex, {"TAlign", "TFont"}},
      {kaleidex, {"Nowhere"}},
      {kaleidex, {"No\nwhere\n"}},
      {kaleidex, {gauges, gauges}},
      {kaleidex, {"--library", "qt", gauges}},
      {describe, {}},
      {describe, {"--bogus", "TAlign"}},
      {describe, {"-v"}},
      {describe, {"TAlign", "--format"}},
      {describe, {"--format", "x\ny", "TAlign"}},
      {describe, {"--list", "TAlign"}},
      {describe, {"--list", "--long", "--format", "json"}},
      {describe, {"--used-by", "TFont", "TAlign"}},
      {describe, {gauges, gauges, "--list"}},
      {describe, {"--library", "qt", gauges, "--list"}},
  };
  // The variables that kNoDisplay clears, so the refusal has to come without a display to open.
  const std::vector<TEnvironmentSetting> noDisplay = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"QT_QPA_PLATFORM", {}}};
  for (const auto& c : cases) {
    const std::string name = std::filesystem::path(c.Program).filename().string();
    std::string label = name;
    for (const std::string& argument : c.Arguments) label += " " + argument;
    const TChildOutcome outcome = RunChild(c.Program, c.Arguments, noDisplay);
    EXPECT_EQ(outcome.Status, 2) << label;
    EXPECT_EQ(outcome.Out, "") << label;
    const std::size_t end = outcome.Err.find('\n');
    // Must stop here on failure: npos + 1 wraps around to 0, and the substr below would then take
    // the whole text for the second line.
    ASSERT_NE(end, std::string::npos) << label;
    EXPECT_EQ(outcome.Err.rfind(name + ": ", 0), 0u) << label << ": " << outcome.Err;
    // Everything after the first line break must be the hint and nothing else. This is what the
    // argument "No\nwhere\n" tries: quoted with its raw line breaks, it would leave "where" at the
    // start of this rest.
    EXPECT_EQ(outcome.Err.substr(end + 1), "Try '" + name + " --help'.\n") << label << ": " << outcome.Err;
  }
}

}  // namespace
