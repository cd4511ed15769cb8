// SPDX-License-Identifier: MIT
// The record readers for scripts: each kind's JSON against its record, who uses a type against
// the recorded answers, and the long type list.
#include "ClassLibrary.h"
#include "TypeCatalog.h"
#include "TypeInfoBuilder.h"
#include "TypeJsonTesting.h"
#include "TypeListing.h"
#include "TypeUses.h"
#include "TypesDocumentWriter.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The name must match exactly, case included.
const TypeInfoRecord* Catalogued(std::string_view name) {
  for (const CatalogEntry& entry : TypeCatalog())
    if (entry.Name == name) return entry.Record;
  // ADD_FAILURE marks the test as failed but does not leave it, so a null record still reaches the
  // caller.
  ADD_FAILURE() << "no catalog entry " << name;
  return nullptr;
}

// Shapes the class library does not have: a float, a function, flag words, a set of Char.
const TypeInfoBlock& ExtraTypes() {
  // Built on first use and kept until the program ends, so the record pointers that Find gives out
  // stay valid for every test.
  static const TypeInfoBlock block = [] {
    TypeInfoBuilder b;
    b.Float("Double", ftDouble);
    b.Ordinal("Char", tkChar, otUByte, 0, 255);
    b.Set("TCharSet", "Char", otUByte);
    b.Method("TGetTextEvent", "function(Sender: TObject; const Index: Integer; var Items: array of Char): string of object");
    return b.Build();
  }();
  return block;
}

// Name both finds the record and labels a failure.
struct KindCase {
  const char* Name;
  bool Extra;        // from ExtraTypes rather than the catalog
  const char* Json;  // the whole expected object
};

// TBorderStyle covers an enumeration whose base is another one: it names TFormBorderStyle and
// lists only the values of its own range, 0 to 1. TAlign is its own base. The set cases nest the
// whole element type, not just its name.
const KindCase kKindCases[] = {
    {"TAlign", false, R"({"name": "TAlign", "kind": "tkEnumeration", "ordType": "otUByte",
      "range": {"low": 0, "high": 5}, "base": "TAlign",
      "values": [{"value": 0, "name": "alNone"}, {"value": 1, "name": "alTop"}, {"value": 2, "name": "alBottom"},
                 {"value": 3, "name": "alLeft"}, {"value": 4, "name": "alRight"}, {"value": 5, "name": "alClient"}]})"},
    {"TBorderStyle", false, R"({"name": "TBorderStyle", "kind": "tkEnumeration", "ordType": "otUByte",
      "range": {"low": 0, "high": 1}, "base": "TFormBorderStyle",
      "values": [{"value": 0, "name": "bsNone"}, {"value": 1, "name": "bsSingle"}]})"},
    {"TFontStyles", false, R"({"name": "TFontStyles", "kind": "tkSet", "ordType": "otUByte",
      "elementType": {"name": "TFontStyle", "kind": "tkEnumeration", "ordType": "otUByte",
        "range": {"low": 0, "high": 3}, "base": "TFontStyle",
        "values": [{"value": 0, "name": "fsBold"}, {"value": 1, "name": "fsItalic"},
                   {"value": 2, "name": "fsUnderline"}, {"value": 3, "name": "fsStrikeOut"}]}})"},
    {"TFontName", false, R"({"name": "TFontName", "kind": "tkString", "maxLength": 31})"},
    {"Integer", false, R"({"name": "Integer", "kind": "tkInteger", "ordType": "otSLong",
      "range": {"low": -2147483648, "high": 2147483647}})"},
    {"Char", false, R"({"name": "Char", "kind": "tkChar", "ordType": "otUByte", "range": {"low": 0, "high": 255}})"},
    {"string", false, R"({"name": "string", "kind": "tkLString"})"},
    {"TKeyEvent", false, R"({"name": "TKeyEvent", "kind": "tkMethod", "methodKind": "mkProcedure",
      "parameters": [{"flags": [], "name": "Sender", "type": "TObject"},
                     {"flags": ["var"], "name": "Key", "type": "Word"},
                     {"flags": [], "name": "Shift", "type": "TShiftState"}],
      "resultType": null})"},
    {"Double", true, R"({"name": "Double", "kind": "tkFloat", "floatType": "ftDouble"})"},
    {"TCharSet", true, R"({"name": "TCharSet", "kind": "tkSet", "ordType": "otUByte",
      "elementType": {"name": "Char", "kind": "tkChar", "ordType": "otUByte", "range": {"low": 0, "high": 255}}})"},
    {"TGetTextEvent", true, R"({"name": "TGetTextEvent", "kind": "tkMethod", "methodKind": "mkFunction",
      "parameters": [{"flags": [], "name": "Sender", "type": "TObject"},
                     {"flags": ["const"], "name": "Index", "type": "Integer"},
                     {"flags": ["var", "array"], "name": "Items", "type": "Char"}],
      "resultType": "string"})"},
};

TEST(TypeJson, EachKindGivesTheFieldsOfItsRecord) {
  for (const KindCase& c : kKindCases) {
    // The two sources both have a Char, so the flag, not the name, decides which record is read.
    const TypeInfoRecord* record = c.Extra ? ExtraTypes().Find(c.Name) : Catalogued(c.Name);
    ASSERT_NE(record, nullptr) << c.Name;
    const Json expected = Json::parse(c.Json);
    // None of these kinds has a parent, so asking for ancestors must change nothing.
    for (const bool ancestors : {true, false}) {
      const Json actual = TypeJson(record, ancestors);
      EXPECT_EQ(actual, expected) << c.Name << "\n" << actual.dump(2);
      // Keys in the order the documentation lists them, not sorted.
      EXPECT_EQ(actual.dump(), expected.dump()) << c.Name;
    }
  }
}

// A class against its record: every property by index, the chain, and with ancestors the
// parent nested as its own document, down to TObject.
void ExpectClassMatchesRecord(const Json& json, const TypeInfoRecord* record, bool ancestors) {
  const ClassData data = ReadClassData(record);
  EXPECT_EQ(json["name"], std::string(RecordName(record)));
  EXPECT_EQ(json["kind"], "tkClass");
  EXPECT_EQ(json["unit"], std::string(data.UnitName));
  EXPECT_EQ(json["propertyCount"], data.PropertyCount);
  // A count below zero is taken as no properties, which keeps the cast from turning it into a huge
  // size.
  std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(std::max<int>(data.PropertyCount, 0)));
  // Fills one slot for each property index, inherited ones included, so the array must hold
  // PropertyCount pointers.
  if (!slots.empty()) CollectProperties(record, slots.data());
  // The loop below indexes the JSON by slot, so unequal sizes must stop here.
  ASSERT_EQ(json["properties"].size(), slots.size()) << RecordName(record);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Json& property = json["properties"][i];
    const TypeInfoRecord* type = PropertyTypeRecord(slots[i]);
    EXPECT_EQ(property["index"], i);
    EXPECT_EQ(property["name"], std::string(PropertyName(slots[i])));
    EXPECT_EQ(property["type"], std::string(RecordName(type)));
    // A property counts as an event exactly when its type is a method type.
    EXPECT_EQ(property["event"], RecordKind(type) == tkMethod);
  }
  std::vector<std::string> chain;
  // Starts at the parent, so the class itself is not in its own chain; a class without a parent
  // gives an empty list.
  for (const TypeInfoRecord* r = data.ParentRecord; r != nullptr; r = ReadClassData(r).ParentRecord)
    chain.emplace_back(RecordName(r));
  EXPECT_EQ(json["ancestors"], Json(chain));
  // Three outcomes are told apart: no "parent" key when ancestors were not asked for, null at the
  // root, and a nested object otherwise.
  if (!ancestors) {
    EXPECT_FALSE(json.contains("parent"));
  } else if (data.ParentRecord == nullptr) {
    EXPECT_TRUE(json["parent"].is_null());
  } else {
    // Each nested level is checked as fully as the outermost one; the recursion ends at the class
    // that has no parent.
    ExpectClassMatchesRecord(json["parent"], data.ParentRecord, true);
  }
}

TEST(TypeJson, ClassGivesPropertiesAncestorsAndNestedParents) {
  const TypeInfoRecord* button = Catalogued("TButton");
  const Json withAncestors = TypeJson(button, true);
  ExpectClassMatchesRecord(withAncestors, button, true);
  ExpectClassMatchesRecord(TypeJson(button, false), button, false);
  // Anchors that do not come from the readers above.
  EXPECT_EQ(withAncestors["unit"], "StdCtrls");
  // Written out as a literal, so that a mistake shared by the record readers and the JSON writer
  // would still show.
  EXPECT_EQ(withAncestors["properties"][0], Json::parse(R"({"index": 0, "name": "Name", "type": "TComponentName", "event": false})"));
  EXPECT_EQ(withAncestors["ancestors"].front(), "TButtonControl");
  EXPECT_EQ(withAncestors["ancestors"].back(), "TObject");
  // Set by whichever property matches, so the test does not depend on the index of OnClick.
  bool onClick = false;
  for (const Json& property : withAncestors["properties"])
    onClick |= property["name"] == "OnClick" && property["type"] == "TNotifyEvent" && property["event"] == true;
  EXPECT_TRUE(onClick);
  // The nested parent is exactly the parent's own document.
  EXPECT_EQ(withAncestors["parent"], TypeJson(Catalogued("TButtonControl"), true));
  // Every class of the catalog, both ways.
  for (const CatalogEntry& entry : SortedCatalog())
    if (RecordKind(entry.Record) == tkClass)
      for (const bool ancestors : {true, false}) ExpectClassMatchesRecord(TypeJson(entry.Record, ancestors), entry.Record, ancestors);
}

TEST(TypeJson, DocumentListsTheGivenTypesAndTextIsAlwaysValidJson) {
  // TRect has no record here and must be left out of the document: three entries give two types.
  const std::vector<CatalogEntry> entries = {{"TAlign", Catalogued("TAlign")}, {"TRect", nullptr}, {"Char", Catalogued("Char")}};
  const Json document = TypesDocument(entries, true);
  ASSERT_EQ(document["types"].size(), 2u);
  EXPECT_EQ(document["types"][0]["name"], "TAlign");
  EXPECT_EQ(document["types"][1]["name"], "Char");
  // The exact text fixes the order of the two keys and shows that an empty list still gives a
  // "types" array.
  EXPECT_EQ(TypesDocument({}, true).dump(), R"({"$schema":"urn:kaleidex:describe:2","types":[]})");

  const std::string text = JsonText(document);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(Json::parse(text), document);
  // An 8-bit name that is not UTF-8 still gives a document a parser takes.
  const std::string odd = JsonText(Json{{"name", std::string("T\xE4x")}});
  // The byte E4 is no UTF-8 sequence when followed by x. It is replaced by U+FFFD, which takes the
  // three bytes EF BF BD.
  EXPECT_EQ(Json::parse(odd)["name"], "T\xEF\xBF\xBDx");
}

// The stream lays values out as the JSON library dumps the same tree, escapes and bytes that
// are not UTF-8 included, at any depth it starts at.
TEST(JsonStream, WritesWhatTheJsonLibraryDumps) {
  // The literal is split after \x07 because the d and e of "del" would otherwise be read as more
  // hex digits. The explicit length 6 keeps the zero byte inside "nul\0in"; without it the string
  // would end after three characters. "\xE2\x82" is a three-byte sequence cut short.
  const std::string odd[] = {"plain", "", "quote \" only", "back \\ only", "tab\tcr\rlf\nbell\x07" "del\x7F", "T\xE4x",
                             "\xC3\xA4 and \xE2\x82", "\xFF\xFE", std::string("nul\0in", 6)};
  std::string text;
  JsonStream json(text);
  json.BeginObject();
  json.Key("strings");
  json.BeginArray();
  for (const std::string& s : odd) json.String(s);
  json.EndArray();
  json.Key("empty");
  // Empty arrays and objects are closed straight after opening, to compare how the two writers lay
  // them out.
  json.BeginArray();
  json.EndArray();
  json.Key("none");
  json.BeginObject();
  json.EndObject();
  // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
  // a signed literal.
  json.Member("negative", std::int64_t{-9223372036854775807 - 1});
  // The largest unsigned value; taken through a signed type it would come out as -1.
  json.Member("large", std::uint64_t{18446744073709551615u});
  json.Member("yes", true);
  json.NullMember("nothing");
  json.Key("nested");
  json.BeginArray();
  // An object and then an empty array inside one array, so the separator is tested between
  // elements of different kinds.
  json.BeginObject();
  json.Member("a", 1);
  json.EndObject();
  json.BeginArray();
  json.EndArray();
  json.EndArray();
  json.EndObject();
  // The keys stand in the order the stream wrote them, since ordered_json keeps insertion order
  // and the texts are compared byte for byte.
  Json expected = {{"strings", Json::array()}, {"empty", Json::array()}, {"none", Json::object()},
                   {"negative", std::int64_t{-9223372036854775807 - 1}}, {"large", std::uint64_t{18446744073709551615u}},
                   {"yes", true}, {"nothing", nullptr}, {"nested", Json::array({Json{{"a", 1}}, Json::array()})}};
  for (const std::string& s : odd) expected["strings"].push_back(s);
  // JsonText ends its text with a newline and the stream does not, so one is added here.
  EXPECT_EQ(text + "\n", JsonText(expected));

  // Started two levels in, every line after the first moves four blanks right.
  std::string deep;
  JsonStream inner(deep, 2);
  inner.BeginArray();
  inner.Number(1);
  inner.EndArray();
  // A level is two blanks: the element at level three gets six, the closing bracket at level two
  // gets four. The opening bracket gets none, since it continues a line already begun.
  EXPECT_EQ(deep, "[\n      1\n    ]");
}

// The written document, one type at a time, is byte for byte the document built whole.
TEST(TypesDocumentWriter, WritesTheBytesOfTheWholeDocument) {
  const std::vector<CatalogEntry> all = SortedCatalog();
  // No type, one type, two types out of name order, and the whole catalog: the separators between
  // types differ in these cases.
  const std::vector<std::vector<CatalogEntry>> lists = {
      {}, {{"TAlign", Catalogued("TAlign")}}, {{"TStringGrid", Catalogued("TStringGrid")}, {"Char", Catalogued("Char")}}, all};
  for (const std::vector<CatalogEntry>& entries : lists) {
    for (const bool ancestors : {true, false})
      for (const std::string_view library : {"", "lib\"q\"gif.so (Qt 6.8, AArch64)"}) {
        std::string written;
        int writes = 0;
        // The callback both collects the text and counts the calls. It holds references to the two
        // variables, which are declared first and so outlive the writer.
        TypesDocumentWriter writer([&](std::string_view text) { written.append(text), ++writes; }, ancestors, library);
        // Read before any Add, so it counts only what the constructor wrote.
        const int opening = writes;
        for (const CatalogEntry& entry : entries) writer.Add(entry.Record);
        writer.Finish();
        const Json document = Json::parse(written);
        EXPECT_EQ(written, JsonText(document)) << entries.size() << " types";
        EXPECT_EQ(document.begin().key(), "$schema");
        // A missing key reads as "", so the empty library name also passes when the document has
        // no "library" key. The other name holds quotes, which must survive escaping and parsing.
        EXPECT_EQ(document.value("library", ""), library);
        EXPECT_EQ(opening, 1);  // the opening goes out before the first type is described
      }
  }
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so a longer member name that merely starts the same does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The recorded answers of used-by.txt: lines "name\tuser\thow[\tmember]", by name.
std::map<std::string, std::vector<std::string>> RecordedUses() {
  std::map<std::string, std::vector<std::string>> uses;
  std::ifstream in(std::string(KALEIDEX_EXPECTED_DIR) + "/used-by.txt", std::ios::binary);
  // Without the file the test fails here, and the map stays empty.
  EXPECT_TRUE(in) << "no recorded used-by.txt";
  for (std::string line; std::getline(in, line);) {
    // Only the first tab splits: "TFont\tTButton\tproperty\tFont" is filed under TFont as
    // "TButton\tproperty\tFont", the form in which TypeUsesText writes a line.
    const auto tab = line.find('\t');
    uses[line.substr(0, tab)].push_back(line.substr(tab + 1));
  }
  return uses;
}

TEST(TypeUses, EveryReferenceOfEveryRecordInListOrder) {
  const std::vector<CatalogEntry> list = SortedCatalog();
  // Not const, because recorded[name] below creates an empty list for a name without recorded
  // lines; such a name must then have no uses.
  std::map<std::string, std::vector<std::string>> recorded = RecordedUses();
  recorded["tfont"] = recorded["TFont"];  // a name is matched ignoring case
  for (const char* name : {"TFont", "TNotifyEvent", "tfont", "TObject", "TWinControl", "TFontStyle",
                           "TFormBorderStyle", "TAlignment", "TShiftState", "Word", "Boolean", "TApplication", "Nowhere"}) {
    const std::vector<TypeUse> uses = TypeUses(list, name);
    // Vectors are compared element by element, so the order of the uses counts as well as their
    // content.
    EXPECT_EQ(Lines(TypeUsesText(uses)), recorded[name]) << name;
    const Json json = TypeUsesJson(name, uses);
    // The document repeats the name as it was asked for, so "tfont" stays in lower case.
    EXPECT_EQ(json["name"], name);
    ASSERT_EQ(json["usedBy"].size(), uses.size()) << name;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      EXPECT_EQ(json["usedBy"][i]["type"], std::string(uses[i].User));
      EXPECT_EQ(json["usedBy"][i]["how"], std::string(uses[i].How));
      // Uses such as "parent" or "element type" have no member, and the key is then absent rather
      // than empty.
      EXPECT_EQ(json["usedBy"][i].contains("member"), !uses[i].Member.empty());
    }
  }
  // What the walk must find, so that an empty walk cannot pass.
  const std::vector<std::string> font = Lines(TypeUsesText(TypeUses(list, "TFont")));
  EXPECT_TRUE(Has(font, "TButton\tproperty\tFont"));
  EXPECT_TRUE(Has(font, "TForm\tproperty\tFont"));
  const std::vector<std::string> notify = Lines(TypeUsesText(TypeUses(list, "TNotifyEvent")));
  EXPECT_TRUE(Has(notify, "TButton\tproperty\tOnClick"));
  // A floor that shows the walk covers many classes, not the exact number of uses.
  EXPECT_GT(notify.size(), 50u);
  EXPECT_TRUE(Has(Lines(TypeUsesText(TypeUses(list, "TComponentName"))), "TButton\tproperty\tName"));
  EXPECT_TRUE(Has(Lines(TypeUsesText(TypeUses(list, "TWinControl"))), "TCustomEdit\tparent"));
  // Compared as the complete list: the set must be the only user of TFontStyle.
  EXPECT_EQ(Lines(TypeUsesText(TypeUses(list, "TFontStyle"))), std::vector<std::string>{"TFontStyles\telement type"});
  EXPECT_TRUE(Has(Lines(TypeUsesText(TypeUses(list, "TFormBorderStyle"))), "TBorderStyle\tbase"));
  EXPECT_TRUE(Has(Lines(TypeUsesText(TypeUses(list, "TObject"))), "TNotifyEvent\tparameter\tSender"));
  EXPECT_TRUE(TypeUses(list, "TAlign").size() > 0 && TypeUses(list, "TAlign").front().How == "property");
  // A base enumeration is not its own base.
  for (const TypeUse& use : TypeUses(list, "TAlign")) EXPECT_NE(use.User, "TAlign");
}

TEST(TypeUses, FunctionResultsAndParametersOfAnyList) {
  const TypeInfoRecord* event = ExtraTypes().Find("TGetTextEvent");
  // The answers follow the order of this list, so the event's parameter comes before the set.
  const std::vector<CatalogEntry> entries = {{"TGetTextEvent", event}, {"TCharSet", ExtraTypes().Find("TCharSet")}};
  // A result has no name, so the line ends after the kind of use.
  EXPECT_EQ(TypeUsesText(TypeUses(entries, "string")), "TGetTextEvent\tresult type\n");
  // "char" finds Char because case is ignored, and the element type of an open array parameter
  // counts as a use.
  EXPECT_EQ(TypeUsesText(TypeUses(entries, "char")), "TGetTextEvent\tparameter\tItems\nTCharSet\telement type\n");
}

TEST(LongTypeList, NameKindAndUnitOfEveryListedType) {
  const std::vector<CatalogEntry> list = SortedCatalog();
  const std::vector<std::string> lines = Lines(LongTypeList(list));
  // One line for each entry, in the same order, which lets the loop pair them by index.
  ASSERT_EQ(lines.size(), list.size());
  // Pins the size of the catalog: adding or removing a type means changing this number.
  ASSERT_EQ(lines.size(), 190u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream in(lines[i]);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    const bool isClass = RecordKind(list[i].Record) == tkClass;
    // Only a class has a unit, so the other kinds give just name and kind.
    ASSERT_EQ(fields.size(), isClass ? 3u : 2u) << lines[i];
    EXPECT_EQ(fields[0], list[i].Name);
    if (isClass) {
      EXPECT_EQ(fields[2], ReadClassData(list[i].Record).UnitName);
    }
  }
  EXPECT_TRUE(Has(lines, "TButton\ttkClass\tStdCtrls"));
  EXPECT_TRUE(Has(lines, "TAlign\ttkEnumeration"));
  EXPECT_TRUE(Has(lines, "string\ttkLString"));
  EXPECT_TRUE(Has(lines, "TFontName\ttkString"));
  EXPECT_EQ(lines.front(), "Boolean\ttkEnumeration");
  // The list also holds "string", which byte order would put after "Word"; the sort therefore
  // ignores case.
  EXPECT_EQ(lines.back(), "Word\ttkInteger");
}

}  // namespace
