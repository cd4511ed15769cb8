// SPDX-License-Identifier: MIT
// Every description of the class library, with and without the ancestors, and the type-list
// order, byte for byte as recorded. Any change to a declaration, a record or the describer that
// alters what a user reads shows up here.
#include "ClassLibrary.h"
#include "Describer.h"
#include "TypeCatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string Recorded(const std::string& fileName) {
  std::ifstream in(std::string(KALEIDEX_EXPECTED_DIR) + "/" + fileName, std::ios::binary);
  EXPECT_TRUE(in) << fileName;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void AppendLine(void* context, std::string_view line) {
  auto* out = static_cast<std::string*>(context);
  out->append(line);
  out->push_back('\n');
}

std::string DescribeCatalog(bool ancestors) {
  const bool saved = IncludeAncestors;
  IncludeAncestors = ancestors;
  std::string text;
  for (const CatalogEntry& entry : SortedCatalog()) DescribeType(0, entry.Name, entry.Record, AppendLine, &text);
  IncludeAncestors = saved;
  return text;
}

// First differing line, so a failure says where, not just that the files differ.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string la, le;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la)), moreE = static_cast<bool>(std::getline(e, le));
    if (!moreA && !moreE) return "no line differs (line ends?)";
    if (la != le || moreA != moreE)
      return "line " + std::to_string(line) + ": got '" + (moreA ? la : "<end>") + "', recorded '" +
             (moreE ? le : "<end>") + "'";
  }
}

TEST(RecordedDescriptions, EveryTypeReadsAsRecorded) {
  for (const auto& [ancestors, file] : {std::pair{true, "descriptions-with-ancestors.txt"},
                                        std::pair{false, "descriptions-without-ancestors.txt"}}) {
    const std::string actual = DescribeCatalog(ancestors), expected = Recorded(file);
    EXPECT_TRUE(actual == expected) << file << ": " << FirstDifference(actual, expected);
  }
}

TEST(RecordedDescriptions, TypeListOrderAsRecorded) {
  std::string names;
  for (const CatalogEntry& entry : SortedCatalog()) AppendLine(&names, entry.Name);
  EXPECT_EQ(names, Recorded("type-list.txt"));
}

// The records themselves, byte for byte: the format grew kinds and fields for Qt's meta-objects,
// and none of that may reach the class library's bytes.
TEST(RecordedDescriptions, RecordBytesAsRecorded) {
  const TypeInfoBlock& block = ClassLibraryTypes();
  const auto* bytes = reinterpret_cast<const unsigned char*>(block.Records().front());
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (std::size_t i = 0; i < block.SizeInBytes(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  EXPECT_EQ(block.SizeInBytes(), 33435u);
  EXPECT_EQ(hash, 0x713af58462f69164ull);
}

}  // namespace
