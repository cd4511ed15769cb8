#include "InOutError.h"

#include <cstring>

EInOutError::EInOutError(const std::string& fileName, const std::string& what)
    : std::runtime_error("\"" + fileName + "\": " + what), fileName_(fileName) {}

EInOutError EInOutError::FromErrno(const std::string& fileName, const std::string& what, int errorNumber) {
  return EInOutError(fileName, what + " (" + std::strerror(errorNumber) + ")");
}
