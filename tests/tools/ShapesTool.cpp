// SPDX-License-Identifier: MIT
// kaleidex-describe with one library more in its list, "shapes", made up of three of the class
// library's types; everything else is the tool's own code.
#define main KaleidexDescribeMain  // the tool's own entry, called below
#include "kaleidex-describe.cpp"
#undef main

#include "ClassLibrary.h"
#include "FakeLibrarySource.h"

int main(int argc, char** argv) {
  Sources().Add("shapes", std::make_shared<FakeLibrarySource>(
                              "Shapes", std::vector<CatalogEntry>{{"TShape", TypeInfoOf("TShape")}, {"TPen", TypeInfoOf("TPen")},
                                                                  {"TBrushStyle", TypeInfoOf("TBrushStyle")}},
                              std::vector<std::string>{"one module left out"}));
  return KaleidexDescribeMain(argc, argv);
}
