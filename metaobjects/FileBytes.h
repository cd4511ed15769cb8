// SPDX-License-Identifier: MIT
// A file's whole contents, read through the one descriptor that opened it: never blocking,
// only a regular file, and never a mix of two states of a file that changes meanwhile.
#pragma once

#include "LibraryFileError.h"

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file at `path`; a missing file, a directory, a FIFO, a device, a link loop,
// a read error or a change while reading throws LibraryFileError ("PATH: cause").
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
