// SPDX-License-Identifier: MIT
// Substring search for the find dialog: exact, and in a text read lowered (the A-to-Z case
// rule). Where SSE2 is there (every x86-64), sixteen possible starts are tested at once against
// the first and the last character of the text sought, and thirty-two where the processor has
// AVX2; elsewhere, one start at a time. All give the same answers.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Where `text` first occurs in `candidate`; kNotFound when it does not, or when either is empty.
std::size_t FindSubstring(std::string_view text, std::string_view candidate);
// The same in `candidate` read lowered, for a `text` lowered beforehand: a text with a letter
// A to Z occurs nowhere.
std::size_t FindSubstringLowered(std::string_view text, std::string_view candidate);

// The two searches one start at a time, as machines without SSE2 run them.
std::size_t FindSubstringScalar(std::string_view text, std::string_view candidate);
std::size_t FindSubstringLoweredScalar(std::string_view text, std::string_view candidate);
