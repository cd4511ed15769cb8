// SPDX-License-Identifier: MIT
// kaleidex-describe run as a user runs it: its output, its errors and its exit status.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "ToolRun.h"
#include "TypeCatalog.h"
#include "TypeJsonTesting.h"
#include "TypeListing.h"
#include "TypeUses.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the describer hands to a sink, one line each, as the tool must print it.
std::string Expected(std::initializer_list<std::pair<std::string_view, bool>> types) {
  std::string text;
  // Each name goes to Describe exactly as written in the list, so entries need the spelling the
  // tool prints: TBevel even when the command line says tbevel. Nothing is added between types, so
  // a blank line between two descriptions has to be one of the describer's own lines.
  for (const auto& [name, ancestors] : types)
    for (const std::string& line : Describe(name, TypeInfoOf(name), ancestors)) text += line + "\n";
  return text;
}

TEST(DescribeTool, PrintsEveryLineAsTheDescriberSendsIt) {
  const Outcome outcome = RunTool("TAlign TFontStyles TMouseEvent Integer Char string TFontName TPersistent TCollectionItem TComponent");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "");
  // The entries follow the order of the arguments above, because the whole output is compared as
  // one string.
  EXPECT_EQ(outcome.Out, Expected({{"TAlign", true}, {"TFontStyles", true}, {"TMouseEvent", true}, {"Integer", true},
                                   {"Char", true}, {"string", true}, {"TFontName", true}, {"TPersistent", true},
                                   {"TCollectionItem", true}, {"TComponent", true}}));
  // Trailing blanks and the blank line come through untouched.
  EXPECT_NE(outcome.Out.find(Dotted("Property·Tag:···········Longint·\n")), std::string::npos);
  EXPECT_NE(outcome.Out.find("System\n\nTComponent:"), std::string::npos);
}

TEST(DescribeTool, NamesAreFoundIgnoringCaseAndDescribedUnderTheirListName) {
  const Outcome outcome = RunTool("--no-ancestors tbevel");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, Expected({{"TBevel", false}}));
  // The heading fills 16 columns: the 7 characters of "TBevel:" and 9 blanks. It shows the list's
  // spelling although the argument was in lower case.
  EXPECT_EQ(outcome.Out.substr(0, 16), Dotted("TBevel:·········"));
}

TEST(DescribeTool, ListsTheTypeListAndDescribesEveryTypeBothWays) {
  const Outcome list = RunTool("--list");
  ASSERT_EQ(list.Status, 0);
  std::string expectedList, allNames;
  for (const CatalogEntry& entry : SortedCatalog()) {
    expectedList.append(entry.Name).append("\n");
    // The blank goes in front of each name, so the string can follow "--no-ancestors" directly and
    // still be split into separate arguments.
    allNames.append(" ").append(entry.Name);
  }
  EXPECT_EQ(list.Out, expectedList);
  // The comparison above takes its expectation from the catalog itself and would still pass if an
  // entry vanished from it. The fixed number catches that, and has to change, here and in the JSON
  // list test, when a type is added or removed.
  EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 190);

  for (const bool ancestors : {true, false}) {
    const Outcome all = RunTool((ancestors ? "" : "--no-ancestors") + allNames);
    EXPECT_EQ(all.Status, 0);
    std::string expected;
    for (const CatalogEntry& entry : SortedCatalog())
      for (const std::string& line : Describe(entry.Name, entry.Record, ancestors)) expected += line + "\n";
    EXPECT_EQ(all.Out, expected) << (ancestors ? "with ancestors" : "without ancestors");
  }
}

TEST(DescribeTool, ReportsUnknownNamesAndWrongUsageSayingWhatIsWrong) {
  // Status 1 stands for a name that was not found and 2 for wrong usage. An unknown name does not
  // stop the run, so TAlign is still described before or after it, while a usage error leaves
  // standard output empty.
  const struct {
    std::string Arguments;
    int Status;
    // An empty part is found in any text, so for the cases that succeed this check proves nothing;
    // they get their own check that standard error is empty.
    std::string ErrPart;
    bool DescribesTAlign;
  } cases[] = {
      {"TAlign TRect Nowhere", 1, "kaleidex-describe: no type named 'TRect'", true},
      {"Nowhere TAlign", 1, "kaleidex-describe: no type named 'Nowhere'", true},
      {"-- TAlign", 0, "", true},
      {"TAlign --", 0, "", true},
      {"-- --list", 1, "no type named '--list'", false},
      {"--no-ancestors -- -h", 1, "no type named '-h'", false},
      {"--frobnicate TAlign", 2, "unknown option '--frobnicate'", false},
      {"-x TAlign", 2, "unknown option '-x'", false},
      // An option's name followed by more than '=' is another option.
      {"--formatxjson TAlign", 2, "unknown option '--formatxjson'", false},
      {"--format-json TAlign", 2, "unknown option '--format-json'", false},
      {"--libraryxqt TAlign", 2, "unknown option '--libraryxqt'", false},
      {"--used-byxTFont", 2, "unknown option '--used-byxTFont'", false},
      {"", 2, "no type names given, nor --list or --used-by", false},
      {"--", 2, "no type names given", false},
      {"--list TAlign", 2, "--list takes no type names", false},
      {"--format xml TAlign", 2, "kaleidex-describe: unknown format 'xml'", false},
      {"--format=yaml TAlign", 2, "unknown format 'yaml'", false},
      {"TAlign --format", 2, "option '--format' needs a value", false},
      {"--long TAlign", 2, "--long goes with --list only", false},
      {"--list --long --format json", 2, "--long and --format json do not go together", false},
      {"--list --no-ancestors", 2, "--no-ancestors goes with --list only in --format json", false},
      {"--used-by", 2, "option '--used-by' needs a value", false},
      {"--used-by TFont TAlign", 2, "--used-by takes one name", false},
      {"--used-by TFont --used-by TAlign", 2, "--used-by takes one name", false},
      {"--used-by TFont --no-ancestors", 2, "--no-ancestors does not go with --used-by", false},
      {"--used-by TFont --list", 2, "--list and --used-by do not go together", false},
      {"--used-by Nowhere", 1, "kaleidex-describe: no type named 'Nowhere'", false},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool(c.Arguments);
    EXPECT_EQ(outcome.Status, c.Status) << c.Arguments;
    EXPECT_NE(outcome.Err.find(c.ErrPart), std::string::npos) << c.Arguments << ": " << outcome.Err;
    // Both outcomes are checked with one comparison: the output must equal TAlign's description
    // where the case says so, and must differ from it elsewhere.
    EXPECT_EQ(outcome.Out == Expected({{"TAlign", true}}), c.DescribesTAlign) << c.Arguments;
    if (c.Status == 0) {
      EXPECT_EQ(outcome.Err, "") << c.Arguments;
    }
    if (c.Status == 2) {
      // What is wrong, on a line of its own, then where to read more.
      const std::size_t end = outcome.Err.find('\n');
      // Searching backwards from position 0 can match at the very start only, which makes this a
      // prefix test.
      EXPECT_EQ(outcome.Err.rfind("kaleidex-describe: ", 0), 0u) << c.Arguments << ": " << outcome.Err;
      // A missing part gives npos, which is never less than end, so this fails for a part that is
      // absent as well as for one that comes after the first line.
      EXPECT_LT(outcome.Err.find(c.ErrPart), end) << c.Arguments;
      // Without a line end, end is npos and end + 1 wraps to 0. The whole message is then compared
      // and the check fails, where an out-of-range position would throw.
      EXPECT_EQ(outcome.Err.substr(end + 1), "Try 'kaleidex-describe --help'.\n") << c.Arguments;
      EXPECT_EQ(outcome.Out, "") << c.Arguments;
    }
  }
  const Outcome help = RunTool("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Err, "");
  EXPECT_NE(help.Out.find("Usage: kaleidex-describe"), std::string::npos);
  EXPECT_NE(help.Out.find("--used-by NAME"), std::string::npos);
  // -h is --help, wherever it stands among the options.
  for (const char* arguments : {"-h", "TAlign -h", "--list --help"}) EXPECT_EQ(RunTool(arguments).Out, help.Out) << arguments;
}

TEST(DescribeTool, MessagesShowControlCharactersEscaped) {
  // "\x07" and "Bell" are separate literals because a hex escape takes in all the hex digits after
  // it, and B and e are such digits. In the expected texts the doubled backslash stands for a
  // visible one, so an ESC byte must come out as the four characters \x1b.
  const struct {
    std::string Arguments;
    std::string ErrPart;
  } cases[] = {
      {"No\x1b[2Jwhere", "no type named 'No\\x1b[2Jwhere'"},
      {"--used-by \x07" "Bell", "no type named '\\x07Bell'"},
      {"--format \x1b]0;title\x07", "unknown format '\\x1b]0;title\\x07'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool(c.Arguments);
    EXPECT_NE(outcome.Err.find(c.ErrPart), std::string::npos) << outcome.Err;
    // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would be
    // negative there and be taken for a control character. The line end is let through because it
    // closes the message. A failing byte is logged as a number, not sent raw to the terminal.
    for (const char byte : outcome.Err)
      EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << static_cast<int>(byte) << " in " << outcome.Err;
  }
}

TEST(DescribeTool, PrintsItsVersion) {
  // The last case shows that the version request wins over a type name: the output is the version
  // line and no description of TAlign.
  for (const char* arguments : {"--version", "-V", "TAlign -V"}) {
    const Outcome outcome = RunTool(arguments);
    EXPECT_EQ(outcome.Status, 0) << arguments;
    EXPECT_EQ(outcome.Out, "kaleidex-describe " KALEIDEX_VERSION "\n") << arguments;
    EXPECT_EQ(outcome.Err, "") << arguments;
  }
}

#ifndef _WIN32
// The tool with its standard output sent where a shell's redirection says.
Outcome RunToolInto(const std::string& arguments, const std::string& redirection) {
  // The shell takes the first argument after the script as $0, so the tool's path needs no quoting
  // of its own. The arguments and the redirection become part of the script and must be valid
  // shell text. With exec the tool replaces the shell, and the status seen is the tool's.
  return RunChild("/bin/sh", {"-c", "exec \"$0\" " + arguments + " " + redirection, KALEIDEX_DESCRIBE});
}

TEST(DescribeTool, AnOutputThatCannotBeWrittenIsAnError) {
  // Writing to /dev/full fails with ENOSPC, and ">&-" closes descriptor 1 so that writing to it
  // fails with EBADF. The causes are the system's texts for these two errors.
  const struct {
    const char* Arguments;
    const char* Redirection;
    const char* Cause;
  } cases[] = {
      {"--list", ">/dev/full", "No space left on device"},
      {"--list --format json", ">/dev/full", "No space left on device"},
      {"--format json TStringGrid TButton", ">/dev/full", "No space left on device"},
      {"TAlign", ">/dev/full", "No space left on device"},  // fits the buffer: fails at the end
      {"--used-by TFont --format json", ">/dev/full", "No space left on device"},
      {"--help", ">/dev/full", "No space left on device"},
      {"--list", ">&-", "Bad file descriptor"},
      {"--version", ">&-", "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunToolInto(c.Arguments, c.Redirection);
    EXPECT_EQ(outcome.Status, 1) << c.Arguments << " " << c.Redirection;
    // The whole of standard error is compared, so a long output that fails must still be reported
    // once, not once for each line or type.
    EXPECT_EQ(outcome.Err, std::string("kaleidex-describe: cannot write to standard output: ") + c.Cause + "\n")
        << c.Arguments << " " << c.Redirection;
  }
  // An unknown name keeps its own status and report when nothing was left to write.
  for (const char* redirection : {">/dev/full", ">&-"}) {
    // A failed write also ends with status 1, so it is the message that tells the two errors
    // apart.
    const Outcome unknown = RunToolInto("Nowhere", redirection);
    EXPECT_EQ(unknown.Status, 1) << redirection;
    EXPECT_EQ(unknown.Err, "kaleidex-describe: no type named 'Nowhere'\n") << redirection;
  }
  const Outcome usedBy = RunToolInto("--used-by Nowhere", ">&-");
  EXPECT_EQ(usedBy.Err, "kaleidex-describe: no type named 'Nowhere'\n");
}

// The peak resident memory, in KiB, of the tool run to its end with its output thrown away.
long PeakMemoryOfRun(const std::vector<std::string>& arguments) {
  // The pointers borrow the strings of the arguments, which must stay unchanged until the child
  // has been started. The casts are needed because execv takes pointers to non-const characters,
  // though it does not change them; it finds the end of the list by the null pointer.
  std::vector<char*> argv = {const_cast<char*>(KALEIDEX_DESCRIBE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Under AddressSanitizer freed memory would stay held in its quarantine.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  // Options already set in the environment are kept, and the quarantine size comes last so that it
  // overrides an earlier value.
  const std::string options = std::string(sanitizer != nullptr ? sanitizer : "") + ":quarantine_size_mb=0";
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves out the exit handlers and buffered output that
    // the child copied from the test process, and the status 127 makes the parent's check below
    // fail.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child. The total for all children would carry the peak of an
  // earlier, larger run into a later one.
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return usage.ru_maxrss;
}

TEST(DescribeTool, WritesEachTypeAsItIsDescribedInTheMemoryOfOne) {
  // Each run writes about twice the allowed growth, so output kept in memory cannot pass.
  const struct {
    const char* Format;
    std::size_t Copies;
  } runs[] = {{"text", 5000}, {"json", 1200}};  // 10 KB and 26 KB a copy
  for (const auto& run : runs) {
    std::vector<std::string> once = {"--format", run.Format, "TStringGrid"};
    std::vector<std::string> often = {"--format", run.Format};
    // A repeated name is described again each time. The arguments themselves hardly count: 5000
    // copies of "TStringGrid" at 12 bytes each are 60 KB.
    often.insert(often.end(), run.Copies, "TStringGrid");
    const long one = PeakMemoryOfRun(once);
    // Both values are in KiB, so 16 * 1024 allows 16 MiB of growth. Measuring against a run with
    // one type takes out what the tool needs merely to start.
    EXPECT_LT(PeakMemoryOfRun(often), one + 16 * 1024) << run.Format << ": one type took " << one << " KiB";
  }
}
#endif

using Json = nlohmann::ordered_json;

std::vector<CatalogEntry> Entries(std::initializer_list<std::string_view> names) {
  std::vector<CatalogEntry> entries;
  // The name is stored as the caller spells it, not looked up in the list's spelling, so a test
  // that types tborderstyle passes TBorderStyle here.
  for (std::string_view name : names) entries.push_back({name, TypeInfoOf(name)});
  return entries;
}

TEST(DescribeTool, JsonDescribesEachTypeFromItsRecord) {
  const Outcome outcome = RunTool("--format json TAlign tborderstyle TFontStyles TFontName Integer Char TButton TKeyEvent");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "");
  const Json expected = TypesDocument(
      Entries({"TAlign", "TBorderStyle", "TFontStyles", "TFontName", "Integer", "Char", "TButton", "TKeyEvent"}), true);
  EXPECT_EQ(outcome.Out, JsonText(expected));
  // The comparison above has JsonText on its expected side and could not notice if that wrote
  // broken JSON. Parsing the output shows that it is valid and holds the same values.
  EXPECT_EQ(Json::parse(outcome.Out), expected);

  const Outcome plain = RunTool("--no-ancestors --format=json TButton");
  EXPECT_EQ(plain.Status, 0);
  const Json button = Json::parse(plain.Out)["types"][0];
  EXPECT_EQ(button["name"], "TButton");
  // Without ancestors the nested description of the parent goes, but the list of ancestor names
  // stays, with TObject at its end.
  EXPECT_FALSE(button.contains("parent"));
  EXPECT_EQ(button["ancestors"].back(), "TObject");
}

TEST(DescribeTool, JsonStaysValidWhenNamesAreUnknown) {
  const Outcome some = RunTool("--format json TAlign Nowhere TRect Char");
  EXPECT_EQ(some.Status, 1);
  EXPECT_EQ(some.Out, JsonText(TypesDocument(Entries({"TAlign", "Char"}), true)));
  EXPECT_NE(some.Err.find("no type named 'Nowhere'"), std::string::npos);
  EXPECT_NE(some.Err.find("no type named 'TRect'"), std::string::npos);

  const Outcome none = RunTool("--format json Nowhere");
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, JsonText(TypesDocument({}, true)));
  // A document with no types still has its array: a missing or null "types" would not equal an
  // empty one.
  EXPECT_EQ(Json::parse(none.Out)["types"], Json::array());
}

TEST(DescribeTool, ListsEveryTypeAsJsonAndInLongForm) {
  const std::vector<CatalogEntry> list = SortedCatalog();
  const Outcome json = RunTool("--list --format json");
  EXPECT_EQ(json.Status, 0);
  EXPECT_EQ(json.Out, JsonText(TypesDocument(list, true)));
  const Json types = Json::parse(json.Out)["types"];
  // The size is asserted before the loop because indexing a constant JSON array past its end is
  // undefined.
  ASSERT_EQ(types.size(), 190u);
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(types[i]["name"], std::string(list[i].Name));

  const Outcome plain = RunTool("--list --no-ancestors --format json");
  EXPECT_EQ(plain.Out, JsonText(TypesDocument(list, false)));

  const Outcome longList = RunTool("--list --long");
  EXPECT_EQ(longList.Status, 0);
  EXPECT_EQ(longList.Out, LongTypeList(list));
  // The leading line end ties the match to the start of a line, so a longer name that ends in
  // TButton cannot satisfy it. TAlign's line, checked next, stops after the kind because it has no
  // unit.
  EXPECT_NE(longList.Out.find("\nTButton\ttkClass\tStdCtrls\n"), std::string::npos);
  EXPECT_NE(longList.Out.find("\nTAlign\ttkEnumeration\n"), std::string::npos);
}

TEST(DescribeTool, TellsWhoUsesAType) {
  const std::vector<CatalogEntry> list = SortedCatalog();
  for (const char* name : {"TFont", "TNotifyEvent"}) {
    const Outcome text = RunTool(std::string("--used-by ") + name);
    EXPECT_EQ(text.Status, 0) << name;
    EXPECT_EQ(text.Out, TypeUsesText(TypeUses(list, name))) << name;
    const Outcome json = RunTool(std::string("--used-by=") + name + " --format json");
    EXPECT_EQ(Json::parse(json.Out), TypeUsesJson(name, TypeUses(list, name))) << name;
  }
  // A fixed line, since the comparisons above build their expectation with TypeUses and would
  // follow a mistake made there.
  EXPECT_NE(RunTool("--used-by TFont").Out.find("TButton\tproperty\tFont\n"), std::string::npos);
  // A name is reported under its list spelling; an element type with no entry still has users.
  EXPECT_EQ(Json::parse(RunTool("--format json --used-by tfont").Out)["name"], "TFont");
  // TFontStyle is not in the list, yet the status is 0: a name counts as known when some type uses
  // it. Nowhere, which nothing uses, gives status 1.
  const Outcome element = RunTool("--used-by TFontStyle");
  EXPECT_EQ(element.Status, 0);
  EXPECT_EQ(element.Out, "TFontStyles\telement type\n");
  const Outcome unused = RunTool("--used-by TApplication");
  EXPECT_EQ(unused.Status, 0);
  EXPECT_EQ(unused.Out, TypeUsesText(TypeUses(list, "TApplication")));
}

// The README's examples are what the tool prints.
TEST(DescribeTool, ReadmeExamplesAreTheRealOutput) {
  std::ifstream file(KALEIDEX_README);
  ASSERT_TRUE(file) << KALEIDEX_README;
  std::stringstream readme;
  readme << file.rdbuf();
  const std::string text = readme.str();
  for (const std::string arguments : {"--format json TComponent", "--used-by TFont"}) {
    // The line end is part of the search text, so "--used-by TFont" does not match an example
    // whose command goes on with further options.
    const std::string opening = "$ kaleidex-describe " + arguments + "\n";
    const std::size_t start = text.find(opening);
    ASSERT_NE(start, std::string::npos) << "the README shows no example of " << arguments;
    const std::size_t end = text.find("```", start);
    ASSERT_NE(end, std::string::npos);
    // The example runs from after the command line up to the closing fence. For "--used-by TFont"
    // the opening has 36 characters, so with start at 1000 and the fence at 1500 the example is
    // the 464 characters from 1036. It must be the last command in its block, or the next command
    // would be compared as output.
    const std::string example = text.substr(start + opening.size(), end - start - opening.size());
    const Outcome outcome = RunTool(arguments);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(example, outcome.Out) << arguments;
  }
}

TEST(DescribeTool, LibraryOptionNamesTheClassLibraryOrQtAndNothingElse) {
  EXPECT_EQ(RunTool("--library class --list").Out, RunTool("--list").Out);
  // The library's name is matched ignoring case, and the value may follow an equals sign as well
  // as a blank.
  EXPECT_EQ(RunTool("--library=CLASS TButton").Out, Expected({{"TButton", true}}));
  const Outcome unknown = RunTool("--library delphi --list");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("unknown library 'delphi'"), std::string::npos) << unknown.Err;
  const Outcome qt = RunTool("--library qt QObject");
#ifdef KALEIDEX_QT_LIBRARY
  EXPECT_EQ(qt.Status, 0) << qt.Err;
  // The first line is 17 characters: "QObject:" and 8 blanks fill the 16 columns, then comes the
  // line end.
  EXPECT_EQ(qt.Out.substr(0, 17), "QObject:        \n");
#else
  // The Qt-free build carries the class library alone.
  EXPECT_EQ(qt.Status, 2);
  // Asking for a library the build lacks is treated as wrong usage: status 2, the cause on one
  // line and the pointer to --help on the next.
  EXPECT_EQ(qt.Err, "kaleidex-describe: this build has no Qt library\nTry 'kaleidex-describe --help'.\n");
  EXPECT_EQ(qt.Out, "");
#endif
}

}  // namespace
