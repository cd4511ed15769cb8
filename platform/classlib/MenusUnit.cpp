/*
 * Contributes no types: the builder is accepted and left alone.
 */
#include "ClassLibraryUnits.h"

void DeclareMenusUnit(TypeInfoBuilder& b) {
  (void)b;
}
