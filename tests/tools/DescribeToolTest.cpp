// kaleidex-describe run as a user runs it: its output, its errors and its exit status.
#include "ChildProcess.h"
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "TypeCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tool run with the blank-separated arguments of `line`.
TChildOutcome RunTool(const std::string& line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) arguments.push_back(word);
  return RunChild(KALEIDEX_DESCRIBE, arguments);
}

// What the describer hands to a sink, one line each, as the tool must print it.
std::string Expected(std::initializer_list<std::pair<std::string_view, bool>> types) {
  std::string text;
  for (const auto& [name, ancestors] : types)
    for (const std::string& line : Describe(name, TypeInfoOf(name), ancestors)) text += line + "\n";
  return text;
}

TEST(DescribeTool, PrintsEveryLineAsTheDescriberSendsIt) {
  const TChildOutcome outcome = RunTool("TAlign TFontStyles TMouseEvent Integer Char string TFontName TPersistent TCollectionItem TComponent");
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
  const TChildOutcome outcome = RunTool("--no-ancestors tbevel");
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(outcome.Out, Expected({{"TBevel", false}}));
  EXPECT_EQ(outcome.Out.substr(0, 16), Dotted("TBevel:·········"));
}

TEST(DescribeTool, ListsTheTypeListAndDescribesEveryTypeBothWays) {
  const TChildOutcome list = RunTool("--list");
  ASSERT_EQ(list.Status, 0);
  std::string expectedList, allNames;
  for (const CatalogEntry& entry : SortedCatalog()) {
    expectedList.append(entry.Name).append("\n");
    allNames.append(" ").append(entry.Name);
  }
  EXPECT_EQ(list.Out, expectedList);
  EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 190);

  for (const bool ancestors : {true, false}) {
    const TChildOutcome all = RunTool((ancestors ? "" : "--no-ancestors") + allNames);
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
    const TChildOutcome outcome = RunTool(c.Arguments);
    EXPECT_EQ(outcome.Status, c.Status) << c.Arguments;
    EXPECT_NE(outcome.Err.find(c.ErrPart), std::string::npos) << c.Arguments << ": " << outcome.Err;
    EXPECT_EQ(outcome.Out == Expected({{"TAlign", true}}), c.DescribesTAlign) << c.Arguments;
  }
  const TChildOutcome help = RunTool("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("usage: kaleidex-describe"), std::string::npos);
}

}  // namespace
