// SPDX-License-Identifier: MIT
// Which library of records a program shows, as both programs read it from their command line.
#pragma once

#include <optional>
#include <string_view>

enum class TTypeLibrary { ClassLibrary, Qt };

// "class" or "qt", matched ignoring case; any other word names no library.
std::optional<TTypeLibrary> LibraryNamed(std::string_view name);
