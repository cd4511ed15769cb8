// SPDX-License-Identifier: MIT
// The message record that a dispatch by number hands to its handler.
#pragma once

#include <cstdint>

struct CMessage {
  std::uint32_t Msg = 0;     // the message number, zero-extended from 16 bits
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;  // wide enough to carry an object reference
  std::intptr_t Result = 0;
};
