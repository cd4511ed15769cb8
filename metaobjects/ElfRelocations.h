// SPDX-License-Identifier: MIT
// The machines whose files are read, and the relocations of theirs that data pointers use.
#pragma once

#include <cstdint>
#include <string>

enum class RelocationKind {
  Relative,  // the file's own base (0 here) plus the addend
  Absolute,  // a symbol's value plus the addend; also the GOT's entries of data symbols
  Other,     // code, thread-local or lazy entries: never what meta-object data holds
};

// Whether files of this machine and word size (4 or 8) are read.
bool KnowsRelocationsOf(std::uint16_t machine, unsigned wordSize);
RelocationKind RelocationKindOf(std::uint16_t machine, std::uint32_t type);
// The type number of the machine's relative relocation, which packed relocations stand for.
std::uint32_t RelativeRelocationOf(std::uint16_t machine);
// "x86-64", "AArch64", ..., or "ELF machine N".
std::string MachineName(std::uint16_t machine);
// Lower-case hexadecimal digits of `value`, no prefix.
std::string Hex(std::uint64_t value);
