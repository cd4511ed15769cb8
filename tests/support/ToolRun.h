// SPDX-License-Identifier: MIT
// Runs kaleidex-describe (KALEIDEX_DESCRIBE) as a user runs it and keeps what it printed and its
// exit status. No shell stands between: the arguments are the blank-separated words of one line.
#pragma once

#include "ChildProcess.h"

#include <sstream>
#include <string>
#include <vector>

using Outcome = TChildOutcome;

// `unset` names environment variables the tool runs without.
inline Outcome RunTool(const std::string& line, const std::vector<std::string>& unset = {}) {
  std::vector<std::string> arguments;
  std::istringstream words(line);
  for (std::string word; words >> word;) arguments.push_back(word);
  std::vector<TEnvironmentSetting> environment;
  for (const std::string& name : unset) environment.push_back({name, std::nullopt});
  return RunChild(KALEIDEX_DESCRIBE, arguments, environment);
}
