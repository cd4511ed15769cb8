// SPDX-License-Identifier: MIT
// Test helpers shared by the describer's and the class library's tests: a sink that keeps every
// line, the dotted notation of expected lines (a middle dot stands for one blank, so trailing
// blanks stay visible), and record walks.
#pragma once

#include "Describer.h"
#include "PropertyOrder.h"
#include "TypeInfoBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LineCollector {
  std::vector<std::string> Lines;

  static void Sink(void* context, std::string_view line) {
    static_cast<LineCollector*>(context)->Lines.emplace_back(line);
  }
};

inline std::string Dotted(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "\xC2\xB7") {
      result += ' ';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

inline std::vector<std::string> Dotted(std::initializer_list<std::string_view> lines) {
  std::vector<std::string> result;
  for (std::string_view line : lines) result.push_back(Dotted(line));
  return result;
}

inline std::vector<std::string> Describe(std::string_view name, const TypeInfoRecord* record, bool ancestors = true) {
  // The setting comes back however the description ends, a throw included.
  struct Restore {
    bool Saved;
    ~Restore() { IncludeAncestors = Saved; }
  } const restore{std::exchange(IncludeAncestors, ancestors)};
  LineCollector collector;
  DescribeType(0, name, record, LineCollector::Sink, &collector);
  return collector.Lines;
}

// A line as a test expects it, with each blank written as a middle dot.
using ExpectedLine = std::string_view;

// Compares line by line, so a wrong blank names its line.
inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<ExpectedLine>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], Dotted(expected[i])) << "line " << i + 1;
  }
}

// The records of a class's own property table, in stored order.
inline std::vector<const PropertyRecord*> OwnProperties(const TypeInfoRecord* classRecord) {
  const ClassData data = ReadClassData(classRecord);
  std::vector<const PropertyRecord*> own;
  const PropertyRecord* property = data.OwnProperties;
  for (std::uint16_t i = 0; i < data.OwnPropertyCount; ++i, property = NextProperty(property)) own.push_back(property);
  return own;
}

// The slots of CollectProperties, in index order.
inline std::vector<const PropertyRecord*> Slots(const TypeInfoRecord* classRecord) {
  std::vector<const PropertyRecord*> slots(static_cast<std::size_t>(ReadClassData(classRecord).PropertyCount));
  if (!slots.empty()) CollectProperties(classRecord, slots.data());
  return slots;
}

// The listing order of a class's slots by the insertion procedure itself, and by the run sort
// and the listing's own choice between the two, which must agree with it slot for slot.
inline void ExpectOrdersAgree(const TypeInfoRecord* classRecord) {
  std::vector<const PropertyRecord*> expected = Slots(classRecord);
  std::vector<PropertyKey> runs, listing;
  for (const PropertyRecord* slot : expected) runs.push_back(KeyOf(slot));
  listing = runs;
  InsertionSort(expected.data(), static_cast<std::int32_t>(expected.size()), CompareProperties);
  SortPropertyRuns(runs.data(), static_cast<std::int32_t>(runs.size()));
  OrderProperties(listing.data(), static_cast<std::int32_t>(listing.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(runs[i].Property, expected[i]) << RecordName(classRecord) << " slot " << i << " of " << expected.size();
    ASSERT_EQ(listing[i].Property, expected[i]) << RecordName(classRecord) << " slot " << i;
  }
}

struct ExpectedParameter {
  std::uint8_t Flags;
  std::string_view Name, Type;
};

// Checks a method record's parameter entries, in stored order.
inline void ExpectParameters(const TypeInfoRecord* method, std::initializer_list<ExpectedParameter> expected) {
  const MethodData data = ReadMethodData(method);
  ASSERT_EQ(data.ParameterCount, expected.size());
  const std::uint8_t* entry = data.Parameters;
  for (const ExpectedParameter& e : expected) {
    const MethodParameter actual = ReadMethodParameter(entry);
    EXPECT_EQ(actual.ParameterFlags, e.Flags) << e.Name;
    EXPECT_EQ(actual.ParameterName, e.Name);
    EXPECT_EQ(actual.ParameterTypeName, e.Type);
    entry = actual.Next;
  }
}

// A test suite over one block of records, built once from `Suite::Declare(builder)`.
template <typename Suite>
class BuiltRecordsFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TypeInfoBuilder b;
    Suite::Declare(b);
    block = new TypeInfoBlock(b.Build());
  }
  static void TearDownTestSuite() {
    delete block;
    block = nullptr;
  }
  static const TypeInfoRecord* R(std::string_view name) {
    const TypeInfoRecord* record = block->Find(name);
    if (record == nullptr) throw std::logic_error("no record " + std::string(name));
    return record;
  }

  static inline TypeInfoBlock* block = nullptr;
};
