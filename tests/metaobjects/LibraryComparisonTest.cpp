// SPDX-License-Identifier: MIT
// The comparison on libraries written here, for what moc's files do not show: a property
// without READ, a value type's size on a 32-bit side, members that moved into an ancestor,
// overloads, and types without meta-objects.
#include "ClassLibrary.h"
#include "Describer.h"
#include "LibraryComparison.h"
#include "MetaObjectLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

MetaTypeUse Use(std::string name, std::int32_t id, std::int32_t size = 0) {
  MetaTypeUse use;
  use.Name = name;
  use.MetaTypeName = name;
  use.Id = id;
  use.Size = size;
  return use;
}
const MetaTypeUse kInt = Use("int", 2), kString = Use("QString", 10), kDouble = Use("double", 6);

MetaPropertyModel Property(std::string name, MetaTypeUse type, std::uint32_t flags) {
  MetaPropertyModel p;
  p.Name = name;
  p.Type = std::move(type);
  p.Flags = flags | kPropertyDesignable | kPropertyStored | kPropertyScriptable;
  return p;
}

MetaMethodModel Invokable(std::string name, std::vector<MetaTypeUse> types) {
  MetaMethodModel method;
  method.Name = name;
  method.Result = Use("void", kMetaTypeVoid);
  for (MetaTypeUse& type : types) method.Parameters.push_back({std::move(type), {}});
  return method;
}

MetaObjectModel Class(std::string name, std::string superclass = {}) {
  MetaObjectModel m;
  m.ClassName = name;
  m.Unit = "libmeters.so";
  if (!superclass.empty()) m.Superclass = {superclass, SuperclassHome::Listed, "libmeters.so"};
  return m;
}

// The text of comparing two lists of meta-objects.
std::string Compared(std::vector<MetaObjectModel> older, std::vector<MetaObjectModel> newer) {
  const MetaObjectLibrary oldLibrary = BuildMetaObjectLibrary({std::move(older), {}});
  const MetaObjectLibrary newLibrary = BuildMetaObjectLibrary({std::move(newer), {}});
  return ComparisonText(CompareTypeLists(oldLibrary.Catalog, newLibrary.Catalog, ListedTypes::MetaObjectTypes));
}

TEST(LibraryComparison, ReadingLostOrGainedIsItsOwnChange) {
  MetaObjectModel readable = Class("Meter"), writeOnly = Class("Meter");
  readable.Properties.push_back(Property("level", kInt, kPropertyReadable | kPropertyWritable));
  writeOnly.Properties.push_back(Property("level", kInt, kPropertyWritable));
  EXPECT_EQ(Compared({readable}, {writeOnly}), "Meter\n  ~ Property level: readable -> not readable (incompatible)\n");
  EXPECT_EQ(Compared({writeOnly}, {readable}), "Meter\n  ~ Property level: not readable -> readable (compatible)\n");
}

TEST(LibraryComparison, AValueTypeOfAnotherSizeTellsTheThirtyTwoBitSide) {
  MetaObjectModel wide = Class("Meter"), narrow = Class("Meter");
  wide.Properties.push_back(Property("extent", Use("QRectF", 20, 32), kPropertyReadable));
  narrow.Properties.push_back(Property("extent", Use("QRectF", 20, 16), kPropertyReadable));
  EXPECT_EQ(Compared({wide}, {narrow}), "QRectF\n  ~ Size: 32 -> 16 on 32-bit (compatible)\n");
  EXPECT_EQ(Compared({narrow}, {wide}), "QRectF\n  ~ Size: 16 on 32-bit -> 32 (compatible)\n");
}

// A member that moved up the chain is still the class's: only the ancestor gains it.
TEST(LibraryComparison, AMemberMovedIntoAnAncestorIsNotGone) {
  MetaObjectModel device = Class("Device"), meter = Class("Meter", "Device");
  meter.Properties.push_back(Property("serial", kString, kPropertyReadable));
  meter.Methods.push_back(Invokable("calibrate", {kInt}));
  MetaObjectModel movedDevice = Class("Device"), movedMeter = Class("Meter", "Device");
  movedDevice.Properties = meter.Properties;
  movedDevice.Methods = meter.Methods;
  EXPECT_EQ(Compared({device, meter}, {movedDevice, movedMeter}),
            "Device\n"
            "  + Property serial: QString read-only, designable (compatible)\n"
            "  + Method void calibrate(int arg1) (compatible)\n");
}

// Of overloads, the one gone is removed; a method is changed only when it alone has its name
// on each side.
TEST(LibraryComparison, OverloadsAreMatchedByTheirParameterTypes) {
  MetaObjectModel two = Class("Meter"), one = Class("Meter"), other = Class("Meter");
  two.Methods = {Invokable("set", {kInt}), Invokable("set", {kString})};
  one.Methods = {Invokable("set", {kInt})};
  other.Methods = {Invokable("set", {kDouble}), Invokable("set", {kString})};
  EXPECT_EQ(Compared({two}, {one}), "Meter\n  - Method void set(QString arg1) (incompatible)\n");
  EXPECT_EQ(Compared({two}, {other}), "Meter\n  ~ Method set: void set(int arg1) -> void set(double arg1) (incompatible)\n");
  EXPECT_EQ(Compared({one}, {other}),
            "Meter\n  - Method void set(int arg1) (incompatible)\n  + Method void set(double arg1) (compatible)\n"
            "  + Method void set(QString arg1) (compatible)\n");
}

// A type without a meta-object changes by the lines of its description.
TEST(LibraryComparison, ATypeWithoutMetaObjectChangesByItsDescriptionLines) {
  const std::vector<CatalogEntry> two = {{"TBorderStyle", TypeInfoOf("TBorderStyle")}};
  const std::vector<CatalogEntry> six = {{"TBorderStyle", TypeInfoOf("TFormBorderStyle")}};
  EXPECT_EQ(ComparisonText(CompareTypeLists(two, six)),
            "TBorderStyle\n"
            "  + Value 2: bsSizeable (compatible)\n  + Value 3: bsDialog (compatible)\n"
            "  + Value 4: bsToolWindow (compatible)\n  + Value 5: bsSizeToolWin (compatible)\n");
  const LibraryComparison back = CompareTypeLists(six, two);
  ASSERT_EQ(back.Types.size(), 1u);
  EXPECT_EQ(ChangeLine(back.Types[0].Changes[0]), "- Value 2: bsSizeable (incompatible)");
  EXPECT_EQ(ComparisonStatus(back), 12);
  EXPECT_TRUE(CompareTypeLists(two, two).Empty());
  // The descriptions compared leave out the parent chain, and the describer's choice stands.
  for (const bool ancestors : {true, false}) {
    IncludeAncestors = ancestors;
    const std::vector<CatalogEntry> button = {{"TButton", TypeInfoOf("TButton")}};
    const std::vector<CatalogEntry> label = {{"TButton", TypeInfoOf("TLabel")}};
    EXPECT_EQ(ComparisonText(CompareTypeLists(button, label)).find(" Parent: "), std::string::npos);
    EXPECT_EQ(IncludeAncestors, ancestors);
  }
  IncludeAncestors = true;
}

}  // namespace
