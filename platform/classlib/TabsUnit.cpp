/*
 * Has no types to register, so the builder passes through unchanged.
 */
#include "ClassLibraryUnits.h"

void DeclareTabsUnit(TypeInfoBuilder& b) {
  (void)b;
}
