// Runs kaleidex-describe as a user runs it and keeps what it printed and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct Outcome {
  std::string Out, Err;
  int Status;
};

// `environment` goes before the command, as a shell reads it ("env -u DISPLAY").
inline Outcome RunTool(const std::string& arguments, const std::string& environment = {}) {
  // Tests run side by side in separate processes, so each run gets an error file of its own.
  static int runs = 0;
  const std::string errFile = testing::TempDir() + "kaleidex-describe-" + std::to_string(getpid()) + "-" +
                              std::to_string(++runs) + ".err";
  const std::string command = environment + " '" + KALEIDEX_DESCRIBE + "' " + arguments + " 2>'" + errFile + "'";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", "popen failed", -1};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.Out.append(buffer, n);
  const int status = pclose(pipe);
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) outcome.Err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return outcome;
}
