#include "OperatingSystem.h"

namespace {
TOperatingSystem* installed = nullptr;
}

TOperatingSystem& OS() { return installed != nullptr ? *installed : NativeOperatingSystem(); }

TOperatingSystem* InstallOperatingSystem(TOperatingSystem* system) {
  TOperatingSystem* previous = installed;
  installed = system;
  return previous;
}
