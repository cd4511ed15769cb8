/*
 * Registers the basic component types with the builder: the names, help contexts, alignments,
 * shift states and notify event that other units' properties and events refer to, then the class
 * chain from TPersistent to TComponent.
 */
#include "ClassLibraryUnits.h"

void DeclareClassesUnit(TypeInfoBuilder& b) {
  b.Plain("TComponentName", tkLString);
  // The lower bound is a subtraction because 2147483648 does not fit a 32-bit int and so cannot be
  // negated as one.
  b.Ordinal("THelpContext", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  b.Enumeration("TAlignment", "(taLeftJustify, taRightJustify, taCenter)");
  // Covers ordinals 0 to 1 of TAlignment, which leaves out taCenter.
  b.Subrange("TLeftRight", "TAlignment", "taLeftJustify", "taRightJustify");
  b.Enumeration("TShiftStateElement", "(ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)");
  b.Set("TShiftState", "TShiftStateElement");
  b.Method("TNotifyEvent", "procedure(Sender: TObject) of object");

  b.Class("TPersistent", "TObject", "Classes");
  b.Class("TCollectionItem", "TPersistent", "Classes");
  b.Class("TComponent", "TPersistent", "Classes")
      .Publishes({"Name: TComponentName", "Tag: Longint"});
}
