// SPDX-License-Identifier: MIT
// The listing order computed by runs agrees with the insertion procedure on random classes of
// either record format, with and without ancestors, and on every class of the class library.
#include "DescriptionTesting.h"
#include "PropertyOrder.h"
#include "TextRules.h"
#include "TypeCatalog.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Property types of every kind a property can have, several of some kinds, so that runs of one
// kind mix types; two event types.
constexpr std::string_view kTypes[] = {"Integer", "Word",  "Boolean",  "TAlign", "string", "TCaption",
                                       "Char",    "TFont", "TStyles",  "Double", "TNotifyEvent", "TKeyEvent"};

void DeclareTypes(TypeInfoBuilder& b) {
  b.Ordinal("Integer", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  b.Ordinal("Word", tkInteger, otUWord, 0, 65535);
  b.Ordinal("Char", tkChar, otUByte, 0, 255);
  b.Enumeration("Boolean", "(False, True)");
  b.Enumeration("TAlign", "(alNone, alTop)");
  b.Enumeration("TStyle", "(fsBold, fsItalic)");
  b.Set("TStyles", "TStyle");
  b.KindOnly("string", tkLString);
  b.KindOnly("TCaption", tkLString);
  b.Float("Double", ftDouble);
  b.Method("TNotifyEvent", "procedure(Sender: TObject)");
  b.Method("TKeyEvent", "procedure(Sender: TObject; var Key: Word)");
  b.Class("TObject", "", "System");
  b.Class("TFont", "TObject", "Graphics");
  b.MetaClass("QRoot", "", "Core");
}

// Random classes: names drawn from few letters in both cases, so that many compare equal
// ignoring case, and type kinds that often repeat, so that runs form.
class RandomClasses {
 public:
  explicit RandomClasses(unsigned seed) : random_(seed) {}

  // A class of the class library's format whose properties are spread over `levels` classes
  // (1: no ancestor publishes any). Names are distinct ignoring case, as one class requires.
  void Declare(TypeInfoBuilder& b, const std::string& name, int count, int levels) {
    std::set<std::string> used;
    std::string parent = "TObject";
    for (int level = 0; level < levels; ++level) {
      const std::string className = level + 1 == levels ? name : name + "Base" + std::to_string(level);
      auto& cls = b.Class(className, parent, "Test");
      const int own = level + 1 == levels ? count - count / levels * level : count / levels;
      for (int i = 0; i < own; ++i) {
        std::string property;
        do property = Name(); while (!used.insert(UpperAscii(property)).second);
        cls.Publishes({property + ": " + std::string(Type())});
      }
      parent = className;
    }
  }

  // A meta-object class over `levels` classes; a property may share its name with an
  // ancestor's, so equal names meet in one listing.
  void DeclareMeta(TypeInfoBuilder& b, const std::string& name, int count, int levels) {
    std::string parent = "QRoot";
    for (int level = 0; level < levels; ++level) {
      const std::string className = level + 1 == levels ? name : name + "Base" + std::to_string(level);
      auto& cls = b.MetaClass(className, parent, "Test");
      const int own = level + 1 == levels ? count - count / levels * level : count / levels;
      std::set<std::string> used;
      for (int i = 0; i < own; ++i) {
        std::string property;
        do property = Name(); while (!used.insert(property).second);
        cls.MetaProperty(property, Type(), paReadable, "");
      }
      parent = className;
    }
  }

 private:
  // Up to 6 of three letters in either case: 1092 names ignoring case, enough for any class.
  std::string Name() {
    static constexpr char kLetters[] = "aAbBcC";
    std::string name(1 + random_() % 6, ' ');
    for (char& c : name) c = kLetters[random_() % 6];
    return name;
  }
  std::string_view Type() {
    if (random_() % 2 == 0) return last_;
    last_ = kTypes[random_() % std::size(kTypes)];
    return last_;
  }

  std::mt19937 random_;
  std::string_view last_ = kTypes[0];
};

TEST(PropertyOrder, RunsAgreeWithTheInsertionProcedureOnRandomClasses) {
  // Sizes on both sides of the threshold, and at it.
  const int sizes[] = {0, 1, 2, 3, 7, 20, kRunSortThreshold, kRunSortThreshold + 1, 150, 400};
  for (unsigned seed = 1; seed <= 25; ++seed) {
    RandomClasses random(seed);
    TypeInfoBuilder b;
    DeclareTypes(b);
    std::vector<std::string> names;
    for (int size : sizes)
      for (int levels : {1, 3}) {
        const std::string suffix = std::to_string(size) + "L" + std::to_string(levels);
        random.Declare(b, "T" + suffix, size, levels);
        random.DeclareMeta(b, "Q" + suffix, size, levels);
        names.push_back("T" + suffix);
        names.push_back("Q" + suffix);
      }
    const TypeInfoBlock block = b.Build();
    for (const std::string& name : names) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      ExpectOrdersAgree(block.Find(name));
    }
  }
}

// Two names' prefix numbers order them as CompareTextAscii does wherever the numbers differ; names
// shorter than eight characters have equal numbers only when they are equal ignoring case.
TEST(PropertyOrder, NamePrefixesOrderAsTheNamesDo) {
  // Letters at the ends of the alphabet in both cases, characters one case bit away from
  // letters, and bytes above 127, which keep their case.
  static constexpr char kAlphabet[] = "aAzZ@`[{\xE9\xC9";
  std::mt19937 random(3);
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) {
    std::string name(random() % 12, ' ');
    for (char& c : name) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    names.push_back(name + std::string(8, '\x7f'));  // bytes beyond the name, as a block has them
  }
  for (const std::string& a : names)
    for (const std::string& b : names) {
      const std::string_view x(a.data(), a.size() - 8), y(b.data(), b.size() - 8);
      const std::uint64_t px = NamePrefix(x), py = NamePrefix(y);
      const int compared = CompareTextAscii(x, y);
      if (px != py) {
        ASSERT_EQ(px < py ? -1 : 1, compared) << "'" << x << "' and '" << y << "'";
      } else if (x.size() < 8 && y.size() < 8) {
        ASSERT_EQ(compared, 0) << "'" << x << "' and '" << y << "'";
      }
    }
}

TEST(PropertyOrder, RunsAgreeWithTheInsertionProcedureOnTheClassLibrary) {
  int classes = 0;
  for (const CatalogEntry& entry : TypeCatalog()) {
    if (entry.Record == nullptr || RecordKind(entry.Record) != tkClass) continue;
    ExpectOrdersAgree(entry.Record);
    ++classes;
  }
  EXPECT_EQ(classes, 98);
}

}  // namespace
