// SPDX-License-Identifier: MIT
// A seam of the window's description sink, for tests only: they watch or break a description
// line by line through it.
#pragma once

#include <functional>
#include <string_view>

struct DescriptionSeam {
  // Called with every line the window's sink has just stored; empty by default.
  static std::function<void(std::string_view line)> LineObserver;
};
