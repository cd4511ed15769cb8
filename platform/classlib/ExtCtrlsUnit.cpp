#include "ClassLibraryUnits.h"

void DeclareExtCtrlsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TBevelShape", "(bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine)");
  b.Enumeration("TBevelStyle", "(bsLowered, bsRaised)");

  b.Class("TBevel", "TGraphicControl", "ExtCtrls")
      .Declares({"Shape: TBevelShape", "Style: TBevelStyle"})
      .Publishes({"Align", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"});
}
