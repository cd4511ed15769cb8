// SPDX-License-Identifier: MIT
// Declarations that must not build: each case's error names what is wrong.
#pragma once

#include "TypeInfoBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

struct BuildErrorCase {
  std::string_view Case;
  std::function<void(TypeInfoBuilder&)> Declare;
  std::string_view MessagePart;  // a part of the error's message
};

// Building refuses each case, and so does checking without building.
inline void ExpectBuildErrors(std::initializer_list<BuildErrorCase> cases) {
  for (const BuildErrorCase& c : cases)
    for (const bool check : {false, true}) {
      try {
        TypeInfoBuilder b;
        c.Declare(b);
        if (check)
          b.Check();
        else
          (void)b.Build();
        ADD_FAILURE() << c.Case << (check ? ": no error from Check()" : ": no error");
      } catch (const TypeInfoError& error) {
        EXPECT_NE(std::string(error.what()).find(c.MessagePart), std::string::npos) << c.Case << ": " << error.what();
      }
    }
}
