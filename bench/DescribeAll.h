// SPDX-License-Identifier: MIT
// The work that the describe-all figure times, and the check that its result reads exactly as
// the recorded descriptions of every type. The tests run the same check.
#pragma once

#include <string>
#include <string_view>

// Every catalog type in type-list order, described with its ancestors; each line is appended to
// `kept` and followed by "\n".
void DescribeAllTypes(std::string& kept);
// The type list with each entry listed `times` over, side by side, each type described into
// `kept` anew, as the window's buffer keeps one description at a time.
void DescribeListedTypes(std::string& kept, int times);

// The recorded descriptions of every type with their ancestors, in the same form. Raises
// std::runtime_error naming the file when it cannot be read.
const std::string& RecordedDescriptions();

// Empty when `described` is byte for byte the recorded text; otherwise where it first differs.
std::string DifferenceFromRecorded(std::string_view described);
