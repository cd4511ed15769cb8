// kaleidex-describe run as a user runs it: its output, its errors and its exit status.
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "TypeCatalog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Outcome {
  std::string Out, Err;
  int Status;
};

Outcome RunTool(const std::string& arguments) {
  // Tests run side by side in separate processes, so each run gets an error file of its own.
  static int runs = 0;
  const std::string errFile = testing::TempDir() + "kaleidex-describe-" + std::to_string(getpid()) + "-" +
                              std::to_string(++runs) + ".err";
  const std::string command = std::string("'") + KALEIDEX_DESCRIBE + "' " + arguments + " 2>'" + errFile + "'";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", "popen failed", -1};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.Out.append(buffer, n);
  const int status = pclose(pipe);
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) outcome.Err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return outcome;
}

// What the describer hands to a sink, one line each, as the tool must print it.
std::string Expected(std::initializer_list<std::pair<std::string_view, bool>> types) {
  std::string text;
  for (const auto& [name, ancestors] : types)
    for (const std::string& line : Describe(name, TypeInfoOf(name), ancestors)) text += line + "\n";
  return text;
}

TEST(DescribeTool, PrintsEveryLineAsTheDescriberSendsIt) {
  const Outcome outcome = RunTool("TAlign TFontStyles TMouseEvent Integer Char string TFontName TPersistent TCollectionItem TComponent");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Err, "");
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
  EXPECT_EQ(outcome.Out.substr(0, 16), Dotted("TBevel:·········"));
}

TEST(DescribeTool, ListsTheTypeListAndDescribesEveryTypeBothWays) {
  const Outcome list = RunTool("--list");
  ASSERT_EQ(list.Status, 0);
  std::string expectedList, allNames;
  for (const CatalogEntry& entry : SortedCatalog()) {
    expectedList.append(entry.Name).append("\n");
    allNames.append(" '").append(entry.Name).append("'");
  }
  EXPECT_EQ(list.Out, expectedList);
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

TEST(DescribeTool, ReportsUnknownNamesAndOptions) {
  const struct {
    std::string Arguments;
    int Status;
    std::string ErrPart;
    bool DescribesTAlign;
  } cases[] = {
      {"TAlign TRect Nowhere", 1, "kaleidex-describe: no type named 'TRect'", true},
      {"Nowhere TAlign", 1, "kaleidex-describe: no type named 'Nowhere'", true},
      {"--frobnicate TAlign", 2, "usage:", false},
      {"", 2, "usage:", false},
      {"--list TAlign", 2, "usage:", false},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunTool(c.Arguments);
    EXPECT_EQ(outcome.Status, c.Status) << c.Arguments;
    EXPECT_NE(outcome.Err.find(c.ErrPart), std::string::npos) << c.Arguments << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out == Expected({{"TAlign", true}}), c.DescribesTAlign) << c.Arguments;
  }
  const Outcome help = RunTool("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("usage: kaleidex-describe"), std::string::npos);
}

}  // namespace
