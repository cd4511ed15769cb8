/*
 * Adds no types; the builder it receives stays as it was.
 */
#include "ClassLibraryUnits.h"

void DeclareDialogsUnit(TypeInfoBuilder& b) {
  (void)b;
}
