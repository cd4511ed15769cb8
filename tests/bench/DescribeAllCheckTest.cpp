// SPDX-License-Identifier: MIT
// The describe-all benchmark's check: what the benchmark describes reads as recorded, and the
// check sees a change that keeps the size.
#include "DescribeAll.h"

#include <gtest/gtest.h>

#include <string>

TEST(DescribeAllCheck, PassesTheDescriptionsAndSeesAChangeOfTheSameSize) {
  std::string described;
  DescribeAllTypes(described);
  EXPECT_EQ(DifferenceFromRecorded(described), "");

  // The two values of Boolean swapped: every byte count stays as it was.
  std::string swapped = described;
  const std::string values = "Value 0:        False\nValue 1:        True\n";
  const std::size_t at = swapped.find(values);
  ASSERT_NE(at, std::string::npos);
  swapped.replace(at, values.size(), "Value 0:        True\nValue 1:        False\n");
  ASSERT_EQ(swapped.size(), described.size());
  EXPECT_EQ(DifferenceFromRecorded(swapped),
            "line 4 differs from the recorded descriptions: got 'Value 0:        True', recorded 'Value 0:        False'");
  EXPECT_NE(DifferenceFromRecorded(described.substr(0, described.size() - 1)), "");
}
