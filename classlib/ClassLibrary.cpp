// SPDX-License-Identifier: MIT
#include "ClassLibrary.h"

#include "ClassLibraryUnits.h"

// Collects the declarations of every unit in one builder and lays them out on the first call,
// directly or through TypeInfoOf; later calls share that block. If the layout throws, the static
// stays unset and the next call starts over.
const TypeInfoBlock& ClassLibraryTypes() {
  static const TypeInfoBlock block = [] {
    TypeInfoBuilder b;
    DeclareSystemUnit(b);
    DeclareClassesUnit(b);
    DeclareGraphicsUnit(b);
    DeclareControlsUnit(b);
    DeclareStdCtrlsUnit(b);
    DeclareExtCtrlsUnit(b);
    DeclareFormsUnit(b);
    DeclareMenusUnit(b);
    DeclareDialogsUnit(b);
    DeclareGridsUnit(b);
    DeclareComCtrlsUnit(b);
    DeclareTabsUnit(b);
    DeclareOtherUnits(b);
    return b.Build();
  }();
  return block;
}

const TypeInfoRecord* TypeInfoOf(std::string_view name) { return ClassLibraryTypes().Find(name); }
