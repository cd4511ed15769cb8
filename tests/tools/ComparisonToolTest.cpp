// SPDX-License-Identifier: MIT
// kaleidex-describe --compare on two builds of one small Qt library: each class holds one
// change, so each change's line, verdict and exit status are seen alone; then what the whole
// comparison and its document say, and what is refused.
#include "ChangeVerdicts.h"
#include "TemporaryDirectory.h"
#include "ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The paths go into a line that `RunTool` splits at blanks, so neither may contain one. The first
// must also have a parent folder in common with the second for the README example at the end to
// run.
const std::string kVersion1 = KALEIDEX_FIXTURE_VERSIONS_1;
const std::string kVersion2 = KALEIDEX_FIXTURE_VERSIONS_2;
// Built from the two constants above, which must stay defined before it: objects in one file are
// initialised in order of definition. Type names appended behind a blank narrow the comparison to
// those types.
const std::string kCompare = "--compare " + kVersion1 + " " + kVersion2;

// One row of expected output. The views point at string literals, so rows can be copied freely.
struct ChangeCase {
  // Serves both as the argument that selects the type and as the heading the tool prints for it.
  std::string_view Type;
  // The change's line without its two-blank indent. The closing word in parentheses also supplies
  // the expected exit status and the JSON verdict.
  std::string_view Line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ChangeCase`. Without it a failing case would be shown as the raw bytes of the row.
void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.Type; }

// The order of the rows is itself tested: the whole comparison and the JSON document must list the
// changes in this order, which is by type name ignoring case ("DefaultAdded",
// "DefaultedParameterAdded", "DefaultLost"). Each type has exactly one row, because a run for one
// type expects exactly one line. "AccessNarrowed" must stay first, since the document test spells
// out the first change in full.
const ChangeCase kCases[] = {
    {"AccessNarrowed", "~ Slot void run(): public -> protected (incompatible)"},
    {"AccessWidened", "~ Slot protected void run(): protected -> public (compatible)"},
    {"AttributeAdded", "~ Property value: not user -> user (compatible)"},
    {"AttributeLost", "~ Property value: designable -> not designable (incompatible)"},
    {"BecameConstant", "~ Property value: not constant -> constant (incompatible)"},
    {"BecameFinal", "~ Property value: not final -> final (incompatible)"},
    {"BecameRequired", "~ Property value: not required -> required (incompatible)"},
    {"ClassInfoAdded", "+ ClassInfo Author: Kaleidex (compatible)"},
    {"ClassInfoRemoved", "- ClassInfo Author: Kaleidex (incompatible)"},
    {"ClassInfoValueChanged", "~ ClassInfo Author: Kaleidex -> Someone else (incompatible)"},
    {"DefaultAdded", "~ Method run: void run(int count, bool loud) -> void run(int count, bool loud = ...) (compatible)"},
    {"DefaultedParameterAdded", "~ Method run: void run(int count) -> void run(int count, bool loud = ...) (compatible)"},
    {"DefaultLost", "~ Method run: void run(int count, bool loud = ...) -> void run(int count, bool loud) (incompatible)"},
    {"EnumAdded", "+ Enum EnumAdded::Mode (compatible)"},
    {"EnumAdded::Mode", "+ Type: tkEnumerator (compatible)"},
    {"EnumFlagsChanged::Mode", "~ Declaration: enum -> flags (incompatible)"},
    {"EnumRemoved", "- Enum EnumRemoved::Mode (incompatible)"},
    {"EnumRemoved::Mode", "- Type: tkEnumerator (incompatible)"},
    {"EnumScopeChanged::Mode", "~ Declaration: enum -> enum class (incompatible)"},
    {"KeyAdded::Mode", "+ Key Stopped: 2 (compatible)"},
    {"KeyRemoved::Mode", "- Key Stopped: 2 (incompatible)"},
    {"KeyValueChanged::Mode", "~ Key Running: 1 -> 5 (incompatible)"},
    {"KindChanged", "~ Kind: tkClass -> tkNamespace (incompatible)"},
    {"MethodAdded", "+ Method void run() (compatible)"},
    {"MethodBecameSlot", "~ Method void run(): Method -> Slot (compatible)"},
    {"MethodKindChanged", "~ Signal void run(): Signal -> Slot (incompatible)"},
    {"MethodRemoved", "- Method void run() (incompatible)"},
    {"MethodRevisionChanged", "~ Method void run() revision 1.0: revision 1.0 -> revision 1.1 (compatible)"},
    {"NoLongerConstant", "~ Property value: constant -> not constant (compatible)"},
    {"NoLongerFinal", "~ Property value: final -> not final (compatible)"},
    {"NoLongerRequired", "~ Property value: required -> not required (compatible)"},
    {"NotifyAdded", "~ Property value: no notify -> notify valueChanged() (compatible)"},
    {"NotifyChanged", "~ Property value: notify valueChanged() -> notify valueReset() (incompatible)"},
    {"NotifyLost", "~ Property value: notify valueChanged() -> no notify (incompatible)"},
    {"ParametersChanged", "~ Method run: void run(int count) -> void run(double count) (incompatible)"},
    {"PropertyAdded", "+ Property value: int writable, designable (compatible)"},
    {"PropertyRemoved", "- Property value: int writable, designable (incompatible)"},
    {"PropertyRevisionChanged", "~ Property value: revision 1.0 -> revision 1.1 (compatible)"},
    {"PropertyTypeChanged", "~ Property value: int -> double (incompatible)"},
    {"ResetAdded", "~ Property value: not resettable -> resettable (compatible)"},
    {"ResetLost", "~ Property value: resettable -> not resettable (incompatible)"},
    {"ResultTypeChanged", "~ Method int run(): int -> double (incompatible)"},
    {"SuperclassChanged", "~ Parent: BaseA -> BaseB (incompatible)"},
    {"SuperclassInserted", "~ Parent: QObject -> QTimer (compatible)"},
    {"TypeAdded", "+ Type: tkClass (compatible)"},
    {"TypeRemoved", "- Type: tkClass (incompatible)"},
    {"WriteAdded", "~ Property value: not writable -> writable (compatible)"},
    {"WriteLost", "~ Property value: writable -> not writable (incompatible)"},
};

class ComparedChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(ComparedChange, IsOneLineWithItsVerdictAndStatus) {
  const ChangeCase& change = GetParam();
  const Outcome outcome = RunTool(kCompare + " " + std::string(change.Type));
  EXPECT_EQ(outcome.Out, std::string(change.Type) + "\n  " + std::string(change.Line) + "\n");
  // The opening parenthesis is part of the suffix, because "incompatible)" also ends with
  // "compatible)". "AccessNarrowed" therefore expects 12 and "AccessWidened" 4.
  EXPECT_EQ(outcome.Status, change.Line.ends_with("(incompatible)") ? 12 : 4);
  EXPECT_EQ(outcome.Err, "");
}

INSTANTIATE_TEST_SUITE_P(EveryRow, ComparedChange, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and demands that they differ. "EnumAdded::Mode" becomes
                           // "EnumAdded__Mode", which stays apart from "EnumAdded".
                           std::string name;
                           for (char c : info.param.Type) name += c == ':' ? '_' : c;
                           return name;
                         });

TEST(ComparisonTool, EqualLibrariesGiveNothingAndZero) {
  // The last element is wrapped in `std::string` because all elements of a braced list in a
  // range-for must have one type.
  for (const std::string& line : {"--compare " + kVersion1 + " " + kVersion1, "--compare " + kVersion2 + " " + kVersion2,
                                  kCompare + " Unchanged", std::string("--compare class class")}) {
    const Outcome outcome = RunTool(line);
    EXPECT_EQ(outcome.Status, 0) << line;
    // Joining both streams checks them at once: the sum is empty only when each is.
    EXPECT_EQ(outcome.Out + outcome.Err, "") << line;
  }
}

TEST(ComparisonTool, AdditionsAloneGiveFourAndOneIncompatibleChangeTwelve) {
  // Five types with one compatible addition each. Appending a single type with an incompatible
  // change then moves the status from 4 to 12, so the compatible ones do not mask it.
  const std::string additions = kCompare + " TypeAdded PropertyAdded MethodAdded KeyAdded::Mode ClassInfoAdded";
  EXPECT_EQ(RunTool(additions).Status, 4);
  EXPECT_EQ(RunTool(additions + " KeyRemoved::Mode").Status, 12);
  EXPECT_EQ(RunTool(kCompare).Status, 12);
  // Backwards, every addition is a removal.
  EXPECT_EQ(RunTool("--compare " + kVersion2 + " " + kVersion1 + " TypeAdded").Out,
            "TypeAdded\n  - Type: tkClass (incompatible)\n");
}

TEST(ComparisonTool, TheWholeComparisonListsTheChangedTypesInListOrder) {
  const Outcome outcome = RunTool(kCompare);
  std::string expected;
  std::string_view type;
  for (const ChangeCase& change : kCases) {
    // A heading is written only when the type differs from the row before, so rows of one type
    // would have to be adjacent. `type` starts empty, which gives the first row its heading.
    if (change.Type != type) expected += std::string(change.Type) + "\n";
    type = change.Type;
    expected += "  " + std::string(change.Line) + "\n";
  }
  EXPECT_EQ(outcome.Out, expected);
}

// The document holds what the text holds, change by change, and the fixture shows every row of
// the table that a Qt file can hold.
TEST(ComparisonTool, TheDocumentHoldsEveryChangeOfTheText) {
  // Output that is not JSON makes `parse` throw, which fails the test.
  const nlohmann::json document = nlohmann::json::parse(RunTool(kCompare + " --format json").Out);
  EXPECT_EQ(document["$schema"], "urn:kaleidex:compare:1");
  EXPECT_EQ(document["incompatible"], true);
  // An assertion rather than an expectation, because the loop indexes `changes` by row and reading
  // a const JSON array past its end is undefined.
  ASSERT_EQ(document["changes"].size(), std::size(kCases));
  std::set<std::string> rows;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const nlohmann::json& change = document["changes"][i];
    EXPECT_EQ(change["type"], kCases[i].Type);
    EXPECT_EQ(change["verdict"], kCases[i].Line.ends_with("(incompatible)") ? "incompatible" : "compatible");
    // A one-character string is needed: a plain `char` would convert to a JSON number and never
    // equal the string "~".
    EXPECT_EQ(change["mark"], std::string(1, kCases[i].Line[0]));
    rows.insert(change["change"].get<std::string>());
  }
  // Made only by hand: what moc does not write, and the types that have no meta-object.
  const std::set<std::string> byHand = {"read-lost", "read-added", "size-32-bit", "line-added", "line-removed"};
  // Comparing two truth values for inequality is an exclusive or. Each verdict of the table must
  // either occur in the fixture's document or be named in `byHand`, not both and not neither, so a
  // new verdict needs a row in `kCases` or an entry there.
  for (const ChangeVerdict& verdict : ChangeVerdicts())
    EXPECT_NE(rows.contains(std::string(verdict.Name)), byHand.contains(std::string(verdict.Name))) << verdict.Name;
  const nlohmann::json& first = document["changes"][0];
  // The whole object is compared, so an additional or absent field fails too; the order of keys
  // does not matter. It shows how a text line divides: "~ Slot void run(): public -> protected
  // (incompatible)" gives mark, memberKind, member, old, new and verdict.
  const nlohmann::json expected = {{"type", "AccessNarrowed"}, {"typeChange", "changed"}, {"change", "access-narrowed"},
                                   {"mark", "~"}, {"memberKind", "Slot"}, {"member", "void run()"}, {"old", "public"},
                                   {"new", "protected"}, {"verdict", "incompatible"}};
  EXPECT_EQ(first, expected);
}

TEST(ComparisonTool, RefusesWhatItCannotCompare) {
  // One known and one unknown name: the unknown one refuses the whole run with status 1 and
  // nothing on standard output.
  const Outcome unknown = RunTool(kCompare + " Unchanged NoSuchType");
  EXPECT_EQ(unknown.Status, 1);
  EXPECT_EQ(unknown.Out, "");
  EXPECT_EQ(unknown.Err, "kaleidex-describe: no type named 'NoSuchType'\n");
  const Outcome missing = RunTool("--compare " + kVersion1 + " /nonexistent/libnothing.so");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Out, "");
  // Usage errors give 2, unlike the 1 above: a single library, `--compare` combined with `--list`
  // or `--library`, and a bare word that names no library, where an absent path gave 1.
  for (const std::string line : {"--compare class", "--compare class class --list",
                                  "--library class --compare class class", "--compare class nolibrary"}) {
    const Outcome usage = RunTool(line);
    EXPECT_EQ(usage.Status, 2) << line;
    EXPECT_EQ(usage.Out, "") << line;
  }
}

// The README's table, the man page and the schema hold the code's table, row for row, in its
// order.
TEST(ComparisonTool, TheDocumentedVerdictsAreTheTable) {
  const std::string readme = ReadWholeFile(KALEIDEX_README);
  const nlohmann::json schema = nlohmann::json::parse(ReadWholeFile(KALEIDEX_COMPARE_SCHEMA));
  std::vector<std::string> names;
  for (const ChangeVerdict& verdict : ChangeVerdicts()) names.emplace_back(verdict.Name);
  // JSON arrays compare element by element, so the schema's order counts as well as its names.
  EXPECT_EQ(schema["$defs"]["change"]["properties"]["change"]["enum"], names);
  std::string table = "| Change | Mark | Verdict | JSON `change` |\n|---|---|---|---|\n";
  std::string page = ".PP\n.nf\n";
  for (const ChangeVerdict& verdict : ChangeVerdicts()) {
    const std::string word(VerdictWord(verdict.Incompatible));
    table += "| " + std::string(verdict.What) + " | `" + static_cast<char>(verdict.Mark) + "` | " + word + " | `" +
             std::string(verdict.Name) + "` |\n";
    std::string what(verdict.What);
    // Writes each hyphen as "\-", as man pages do. After the insertion at `at` the hyphen stands
    // at `at + 1`, so the search resumes at `at + 2`: "a-b" becomes "a\-b" with the hyphen at 2
    // and goes on from 3. Resuming any earlier would find the same hyphen without end.
    for (std::size_t at = what.find('-'); at != std::string::npos; at = what.find('-', at + 2)) what.insert(at, "\\");
    // Pads the verdict to 13 columns, so "incompatible" with its 12 letters gets one blank. A word
    // longer than 13 would wrap the unsigned subtraction.
    page += word + std::string(13 - word.size(), ' ') + what + "\n";
  }
  // `table` ends with a line break, so the added one demands an empty line after the last row; a
  // surplus row in the README fails. The ".fi" below closes the man page's list in the same way.
  EXPECT_NE(readme.find(table + "\n"), std::string::npos) << table;
  EXPECT_NE(ReadWholeFile(KALEIDEX_MAN_PAGE_EXAMPLES).find(page + ".fi\n"), std::string::npos) << page;
}

// The README's example, run on the two builds where this build made them.
TEST(ComparisonTool, TheReadmeExampleIsTheRealOutput) {
  const std::string readme = ReadWholeFile(KALEIDEX_README);
  const std::string opening = "$ kaleidex-describe --compare build/tests/tools/versions/";
  const std::size_t start = readme.find(opening);
  ASSERT_NE(start, std::string::npos);
  const std::size_t lineEnd = readme.find('\n', start);
  // 20 is the length of "$ kaleidex-describe ", so the arguments begin at "--compare" and stop
  // before the line break.
  std::string arguments = readme.substr(start + 20, lineEnd - start - 20);
  const std::string folder = std::filesystem::path(kVersion1).parent_path().string() + "/";
  // Puts the real folder in place of the README's. The search resumes behind the inserted text,
  // because `folder` may itself contain "build/tests/tools/versions/" and would otherwise be
  // replaced again and again.
  for (std::size_t at = arguments.find("build/tests/tools/versions/"); at != std::string::npos;
       at = arguments.find("build/tests/tools/versions/", at + folder.size()))
    arguments.replace(at, std::string("build/tests/tools/versions/").size(), folder);
  const Outcome outcome = RunTool(arguments);
  EXPECT_EQ(outcome.Status, 12);
  // The expected output runs from the line after the command up to the closing fence, including
  // its last line break, and must match byte for byte.
  EXPECT_EQ(readme.substr(lineEnd + 1, readme.find("```", lineEnd) - lineEnd - 1), outcome.Out);
}

}  // namespace
