// SPDX-License-Identifier: MIT
// The program's command line: what each argument list asks for, and the built program answering
// it, help and version without any display.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(CommandLine, WhatEachArgumentListAsksFor) {
  const struct {
    QStringList Arguments;
    int Status;  // -1: the window starts
    const char* TypeName;
    const char* OutputStart;
    const char* Error;
  } cases[] = {
      {{"kaleidex"}, -1, "", "", ""},
      {{"kaleidex", "tcollectionitem"}, -1, "TCollectionItem", "", ""},
      {{"kaleidex", "Nowhere"}, 2, "", "", "kaleidex: no type named 'Nowhere'\n"},
      {{"kaleidex", "TRect"}, 2, "", "", "kaleidex: no type named 'TRect'\n"},  // listed nowhere: no record
      {{"kaleidex", "TAlign", "TFont"}, 2, "", "", "kaleidex: one type name at most, not 2\nTry 'kaleidex --help' for more information.\n"},
      {{"kaleidex", "--frobnicate"}, 2, "", "", "kaleidex: Unknown option 'frobnicate'.\nTry 'kaleidex --help' for more information.\n"},
      {{"kaleidex", "-x"}, 2, "", "", "kaleidex: Unknown option 'x'.\nTry 'kaleidex --help' for more information.\n"},
      {{"kaleidex", "--version"}, 0, "", "kaleidex " KALEIDEX_VERSION "\n", ""},
      {{"kaleidex", "-v"}, 0, "", "kaleidex " KALEIDEX_VERSION "\n", ""},
      {{"kaleidex", "-h"}, 0, "", "Usage: kaleidex [options] [NAME]\n", ""},
      {{"kaleidex", "--", "--version"}, 2, "", "", "kaleidex: no type named '--version'\n"},
  };
  for (const auto& c : cases) {
    const std::string label = c.Arguments.join(' ').toStdString();
    const StartRequest request = ParseStartArguments(c.Arguments);
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << label;
    EXPECT_EQ(request.TypeName, c.TypeName) << label;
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
      {{"kaleidex", "--library", "qt", "TButton"}, 2, "qt", "", "kaleidex: no type named 'TButton'\n"},
      {{"kaleidex", "QPushButton"}, 2, "class", "", "kaleidex: no type named 'QPushButton'\n"},
      {{"kaleidex", "--library", "gtk"}, 2, "class", "",
       "kaleidex: unknown library 'gtk'\nTry 'kaleidex --help' for more information.\n"},
      {{"kaleidex", "--library"}, 2, "class", "",
       "kaleidex: Missing value after '--library'.\nTry 'kaleidex --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const std::string label = c.Arguments.join(' ').toStdString();
    const StartRequest request = ParseStartArguments(c.Arguments);
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << label;
    EXPECT_EQ(request.Error, c.Error) << label;
    if (c.Status >= 0) continue;
    EXPECT_EQ(request.Library.get(), WindowLibraries().Named(c.Library)) << label;
    EXPECT_EQ(request.TypeName, c.TypeName) << label;
  }
}

TEST(CommandLine, QtsOwnOptionsAreLeftToQt) {
  const struct {
    QStringList Arguments;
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
      {{"kaleidex", "-style", "Fusion", "--help", "TButton"}, 0, "Usage: kaleidex [options] [NAME]\n"},
      {{"kaleidex", "TButton"}, -1, ""},
      {{"kaleidex", "-platform", "offscreen"}, -1, ""},
      {{"kaleidex", "--", "--help"}, 2, ""},  // a name, which no type has
  };
  for (const auto& c : cases) {
    const StartRequest request = ParseStartArguments(WithoutQtOptions(c.Arguments));
    EXPECT_EQ(request.ExitStatus.value_or(-1), c.Status) << c.Arguments.join(' ').toStdString();
    EXPECT_EQ(request.Output.left(QString(c.OutputStart).size()), c.OutputStart);
    EXPECT_EQ(request.Error.isEmpty(), c.Status != 2);
  }
  const QString help = ParseStartArguments({"kaleidex", "--help"}).Output;
  for (const char* part : {"-h, --help", "-v, --version", "NAME", "-platform"})
    EXPECT_TRUE(help.contains(part)) << part;
}

struct Outcome {
  std::string Out, Err;
  int Status;
};

// The built program with `arguments`, in an environment of `environment` (VAR=value ...).
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string errFile = testing::TempDir() + "kaleidex-command-line-" + std::to_string(getpid()) + ".err";
  const std::string command =
      "env " + environment + " '" KALEIDEX_EXECUTABLE "' " + arguments + " 2>'" + errFile + "'";
  Outcome outcome{"", "", -1};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.Out.append(buffer, n);
    const int status = pclose(pipe);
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
  EXPECT_EQ(help.Out.rfind("Usage: kaleidex [options] [NAME]\n", 0), 0u) << help.Out;
  EXPECT_EQ(help.Err, "");
}

TEST(Program, RefusesUnknownNamesAndOptionsBeforeAnyWindow) {
  // Qt takes -platform and -style itself, so what is left is the name alone.
  const Outcome unknown = RunProgram(kNoDisplay, "-platform offscreen -style Fusion Nowhere");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_EQ(unknown.Out, "");
  EXPECT_NE(unknown.Err.find("kaleidex: no type named 'Nowhere'\n"), std::string::npos) << unknown.Err;
  const Outcome option = RunProgram(kNoDisplay, "-platform offscreen --frobnicate");
  EXPECT_EQ(option.Status, 2);
  EXPECT_NE(option.Err.find("kaleidex: Unknown option 'frobnicate'."), std::string::npos) << option.Err;
}

// With no display to open, wrong arguments are still told as such, and right ones get one line
// that says what is missing: never Qt's abort.
TEST(Program, ChecksItsArgumentsWithoutADisplayAndSaysWhenItNeedsOne) {
  constexpr const char* kNoDisplayLine = "kaleidex: cannot open the display (DISPLAY is not set, WAYLAND_DISPLAY is not set)\n";
  const struct {
    const char* Environment;
    const char* Arguments;
    int Status;
    std::string Err;
  } cases[] = {
      {kNoDisplay, "--bogus", 2, "kaleidex: Unknown option 'bogus'.\nTry 'kaleidex --help' for more information.\n"},
      {kNoDisplay, "-style Fusion Nowhere", 2, "kaleidex: no type named 'Nowhere'\n"},
      {kNoDisplay, "--library xyz", 2, "kaleidex: unknown library 'xyz'\nTry 'kaleidex --help' for more information.\n"},
      {kNoDisplay, "--library=qt TButton", 2, "kaleidex: no type named 'TButton'\n"},
      {kNoDisplay, "TButton", 1, kNoDisplayLine},
      {kNoDisplay, "", 1, kNoDisplayLine},
      {kNoDisplay, "-style Fusion --library qt QObject", 1, kNoDisplayLine},
      {"-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711", "tbutton", 1,
       "kaleidex: cannot open the display (DISPLAY is ':4711', WAYLAND_DISPLAY is not set)\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunProgram(c.Environment, c.Arguments);
    EXPECT_EQ(outcome.Status, c.Status) << c.Arguments;
    EXPECT_EQ(outcome.Err, c.Err) << c.Arguments;
    EXPECT_EQ(outcome.Out, "") << c.Arguments;
  }
}

TEST(Program, AnOutputThatCannotBeWrittenIsAnError) {
  for (const char* arguments : {"--help >/dev/full", "--version >&-"}) {
    const Outcome outcome = RunProgram(kNoDisplay, arguments);
    EXPECT_EQ(outcome.Status, 1) << arguments;
    EXPECT_EQ(outcome.Err.rfind("kaleidex: cannot write to standard output: ", 0), 0u) << arguments << ": " << outcome.Err;
  }
}

TEST(Program, StartsWithAKnownNameAndRunsUntilEnded) {
  // The window comes up and stays; the test ends it after a while.
  const Outcome outcome = RunProgram(kNoDisplay, "-platform offscreen tbutton & pid=$!; sleep 2; kill $pid; wait $pid; echo status $?");
  EXPECT_EQ(outcome.Out, "status 143\n") << outcome.Err;
}

}  // namespace
