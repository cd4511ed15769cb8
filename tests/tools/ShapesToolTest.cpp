// SPDX-License-Identifier: MIT
// A library added to the tool's list of libraries: every request reaches it by its word, as
// it reaches the built-in ones.
#include "ChildProcess.h"
#include "ClassLibrary.h"
#include "DescriptionTesting.h"
#include "TypeJsonTesting.h"
#include "TypeUses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TChildOutcome RunShapes(const std::vector<std::string>& arguments) { return RunChild(KALEIDEX_SHAPES_TOOL, arguments, {}); }

// In name order, as the tool is expected to print them, although its main adds TShape first.
const std::vector<CatalogEntry>& Shapes() {
  static const std::vector<CatalogEntry> entries = {
      {"TBrushStyle", TypeInfoOf("TBrushStyle")}, {"TPen", TypeInfoOf("TPen")}, {"TShape", TypeInfoOf("TShape")}};
  return entries;
}

// The expected description with ancestors, built in this process from the same class library
// records.
std::string Described(std::string_view name) {
  std::string text;
  for (const std::string& line : Describe(name, TypeInfoOf(name), true)) text += line + "\n";
  return text;
}

TEST(ShapesTool, EveryRequestReadsTheChosenLibrary) {
  // The library's one notice is expected on the error stream for each request that chooses it,
  // ahead of any other message.
  const std::string notice = "kaleidex-describe: one module left out\n";
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {{"--library", "shapes", "--list"}, 0, "TBrushStyle\nTPen\nTShape\n", notice},
      {{"--library=SHAPES", "tpen", "tshape"}, 0, Described("TPen") + Described("TShape"), notice},
      {{"--library", "shapes", "TButton"}, 1, "", notice + "kaleidex-describe: no type named 'TButton'\n"},
      {{"--library", "shapes", "--list", "--format", "json"}, 0, JsonText(TypesDocument(Shapes(), true)), notice},
      {{"--library", "shapes", "--used-by", "tbrushstyle"}, 0, TypeUsesText(TypeUses(Shapes(), "TBrushStyle")), notice},
      {{"--list"}, 0, "", ""},  // the class library stays the first
  };
  for (const auto& c : cases) {
    const TChildOutcome outcome = RunShapes(c.Arguments);
    // The first and last arguments are enough to tell the cases apart in a failure.
    const std::string label = c.Arguments.front() + " " + c.Arguments.back();
    EXPECT_EQ(outcome.Status, c.Status) << label;
    // An empty Out leaves the output uncompared, as for the plain --list, whose beginning is
    // checked after the loop.
    if (!c.Out.empty()) {
      EXPECT_EQ(outcome.Out, c.Out) << label;
    }
    EXPECT_EQ(outcome.Err, c.Err) << label;
  }
  // Eight characters are the seven of "Boolean" and its newline, so the first line must be exactly
  // that name.
  EXPECT_EQ(RunShapes({"--list"}).Out.substr(0, 8), "Boolean\n");
}

}  // namespace
