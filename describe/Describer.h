// SPDX-License-Identifier: MIT
// The type describer: turns one type-information record into indented lines of text.
#pragma once

#include "TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

// Receives one description line at a time, in order; `context` is the caller's, passed through
// unchanged. The line is valid only during the call. An empty line is the blank line that ends
// a description with a nested description.
using LineSink = void (*)(void* context, std::string_view line);

// Whether a class description continues with its parent chain. Read, never written, here.
extern bool IncludeAncestors;

void DescribeType(std::int32_t depth, std::string_view requestedName, const TypeInfoRecord* record,
                  LineSink sink, void* context);

// The start of a line: two blanks per depth, then the label and ": " padded to 16 characters.
std::string FormatLabel(std::int32_t depth, std::string_view label);
