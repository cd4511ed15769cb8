// SPDX-License-Identifier: MIT
// Text for messages to a person: names and values from outside shown so that they cannot act on
// the terminal or window that shows them.
#pragma once

#include <string>
#include <string_view>

// `text` with each control character written as \xHH (lower-case hex): the bytes 0x00 to 0x1F
// and 0x7F, and the control characters 0x80 to 0x9F of UTF-8 (C2 80 to C2 9F, one \xHH per
// byte). Everything else, backslashes and other bytes of UTF-8 included, stays as it is.
std::string EscapedControlCharacters(std::string_view text);
// Whether `text` holds one of those control characters, so that EscapedControlCharacters
// would change it.
bool HoldsControlCharacters(std::string_view text);
