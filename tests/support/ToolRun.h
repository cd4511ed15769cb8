// Runs kaleidex-describe (KALEIDEX_DESCRIBE) as a user runs it and keeps what it printed and its
// exit status. No shell stands between: the arguments are the blank-separated words of one line.
#pragma once

#include "ChildProcess.h"

#include <sstream>
#include <string>
#include <vector>

using Outcome = TChildOutcome;

inline Outcome RunTool(const std::string& line) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) arguments.push_back(word);
  return RunChild(KALEIDEX_DESCRIBE, arguments);
}
