// SPDX-License-Identifier: MIT
#include "EndOfRun.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<void (*)()>& Procedures() {
  static auto* procedures = new std::vector<void (*)()>();  // outlives static destruction
  return *procedures;
}

void RunEndOfRunProcedures() {
  auto& procedures = Procedures();
  while (!procedures.empty()) {
    void (*procedure)() = procedures.back();
    procedures.pop_back();  // taken before it runs, so it runs once even if it registers more
    procedure();
  }
}

}  // namespace

void AtEndOfRun(void (*procedure)()) {
  static const bool installed = (std::atexit(RunEndOfRunProcedures), true);
  (void)installed;
  Procedures().push_back(procedure);
}

void EndRun(int status) {
  RunEndOfRunProcedures();
  std::exit(status);
}
