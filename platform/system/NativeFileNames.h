// SPDX-License-Identifier: MIT
// What both native machines ask of a file name before they hand it to the system.
#pragma once

#include <string>

// The system calls take C strings: a path with a NUL byte would name only its part before it.
bool HoldsNul(const std::string& path);
// Throws the EInOutError that says so when `path` holds a NUL byte.
void RefuseNul(const std::string& path);
