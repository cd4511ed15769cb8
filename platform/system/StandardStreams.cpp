// SPDX-License-Identifier: MIT
#include "StandardStreams.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

void UseBinaryStandardStreams() {
#ifdef _WIN32
  // Flushed first, so that text already in the buffers goes out in the old mode.
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}
