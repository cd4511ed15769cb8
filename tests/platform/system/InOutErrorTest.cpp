// SPDX-License-Identifier: MIT
// The I/O error's message: the file first, then what failed, every control character escaped so
// that a hostile name cannot act on the terminal that shows it.
#include "MessageText.h"
#include "NativeFileTest.h"

#include <gtest/gtest.h>

#include <string>

TEST(InOutError, ControlCharactersInTheMessageAreEscaped) {
  using namespace std::string_literals;
  struct Case {
    std::string fileName;
    std::string shown;
  };
  const Case cases[] = {
      {"plain.cap", "plain.cap"},
      {"a\x1b[31mred", "a\\x1b[31mred"},
      {"line\nbreak\r\tend", "line\\x0abreak\\x0d\\x09end"},
      {"nul\0byte"s, "nul\\x00byte"},
      {"delete\x7f", "delete\\x7f"},
      {"C1 \xc2\x9b" "2J", "C1 \\xc2\\x9b2J"},  // a control character of UTF-8
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"no\xc2\xa0" "break", "no\xc2\xa0" "break"},  // C2 leads other characters too
      {"cut \xc2", "cut \xc2"},
      {"C:\\Apps\\x1b", "C:\\Apps\\x1b"},
  };
  for (const Case& c : cases) {
    const EInOutError error(c.fileName, "cannot open\x1b]0;title\x07");
    EXPECT_EQ(std::string(error.what()), "\"" + c.shown + "\": cannot open\\x1b]0;title\\x07") << c.shown;
    EXPECT_EQ(error.FileName(), c.fileName);  // the name itself stays as it is
    EXPECT_EQ(HoldsControlCharacters(c.fileName), c.shown != c.fileName) << c.shown;
  }
}

class InOutErrorOfTheMachine : public NativeFileTest {};

TEST_F(InOutErrorOfTheMachine, AFailureNamesAHostileFileEscaped) {
  const std::string message = ErrorOf([&] { os.OpenRecordFile(dir / "no\x1b[2Jsuch", kRecord); });
  EXPECT_NE(message.find(dir / "no\\x1b[2Jsuch"), std::string::npos) << message;
  EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
}
