// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Declares the base types that the other units build on: the streaming and component classes, the
// alignment and shift-state types and the plain notification event. Classes name their ancestor by
// string, and TComponent, through TPersistent, is the root from which the controls descend.
void DeclareClassesUnit(TypeInfoBuilder& b) {
  b.Plain("TComponentName", tkLString);
  // -MaxLongint..MaxLongint: the lowest Longint is no help context.
  b.Ordinal("THelpContext", tkInteger, otSLong, -2147483647, 2147483647);
  b.Enumeration("TAlignment", "(taLeftJustify, taRightJustify, taCenter)");
  // A subrange is a run of neighbouring values: this one covers ordinals 0 and 1 and leaves out
  // taCenter, which is why taCenter stands last in TAlignment.
  b.Subrange("TLeftRight", "TAlignment", "taLeftJustify", "taRightJustify");
  // The order fixes the ordinals, and with them each element's place in the TShiftState set:
  // ssShift is 0, ssDouble 6.
  b.Enumeration("TShiftStateElement", "(ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)");
  b.Set("TShiftState", "TShiftStateElement");
  b.Method("TNotifyEvent", "procedure(Sender: TObject) of object");

  // Lists, bits and strings publish nothing: their contents are streamed by their owners.
  b.Class("TList", "TObject", "Classes");
  b.Class("TBits", "TObject", "Classes");
  b.Class("TPersistent", "TObject", "Classes");
  b.Class("TCollectionItem", "TPersistent", "Classes");
  b.Class("TCollection", "TPersistent", "Classes");
  b.Class("TStrings", "TPersistent", "Classes");
  b.Class("TStringList", "TStrings", "Classes");

  b.Class("TStream", "TObject", "Classes");
  b.Class("THandleStream", "TStream", "Classes");
  b.Class("TFileStream", "THandleStream", "Classes");
  b.Class("TCustomMemoryStream", "TStream", "Classes");
  b.Class("TMemoryStream", "TCustomMemoryStream", "Classes");
  b.Class("TResourceStream", "TCustomMemoryStream", "Classes");

  b.Class("TFiler", "TObject", "Classes");
  b.Class("TReader", "TFiler", "Classes");
  b.Class("TWriter", "TFiler", "Classes");

  b.Class("TThread", "TObject", "Classes");

  b.Class("TComponent", "TPersistent", "Classes")
      .Publishes({"Name: TComponentName", "Tag: Longint"});
}
