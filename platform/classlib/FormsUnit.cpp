#include "ClassLibraryUnits.h"

void DeclareFormsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TFormBorderStyle", "(bsNone, bsSingle, bsSizeable, bsDialog)");
  b.Subrange("TBorderStyle", "TFormBorderStyle", "bsNone", "bsSingle");
  b.Enumeration("TCloseAction", "(caNone, caHide, caFree, caMinimize)");
  b.Method("TCloseEvent", "procedure(Sender: TObject; var Action: TCloseAction) of object");
}
