/*
 * Leaves the builder untouched, as it has no types to add.
 */
#include "ClassLibraryUnits.h"

void DeclareOtherUnits(TypeInfoBuilder& b) {
  (void)b;
}
