#include "ClassLibraryUnits.h"

void DeclareComCtrlsUnit(TypeInfoBuilder& b) {
  (void)b;
}
