#include "ClassLibraryUnits.h"

void DeclareStdCtrlsUnit(TypeInfoBuilder& b) {
  (void)b;
}
