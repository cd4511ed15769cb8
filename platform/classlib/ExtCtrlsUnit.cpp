/*
 * Registers shapes, bevels, panels and radio groups with the enumerations and ranges their
 * properties use. Classes named TCustom hold the declared properties, and a plain class such as
 * TRadioGroup descends from one of them.
 */
#include "ClassLibraryUnits.h"

void DeclareExtCtrlsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TShapeType", "(stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)");
  b.Enumeration("TBevelShape", "(bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine)");
  b.Enumeration("TBevelStyle", "(bsLowered, bsRaised)");
  b.Enumeration("TPanelBevel", "(bvNone, bvLowered, bvRaised)");
  // Begins at 1 where TBorderWidth below begins at 0: a border may have no width, a bevel may not.
  b.Ordinal("TBevelWidth", tkInteger, otSLong, 1, 2147483647);
  b.Ordinal("TBorderWidth", tkInteger, otSLong, 0, 2147483647);
  b.Method("TSectionEvent", "procedure(Sender: TObject; ASection, AWidth: Integer) of object");

  b.Class("TShape", "TGraphicControl", "ExtCtrls");
  b.Class("TPaintBox", "TGraphicControl", "ExtCtrls");
  b.Class("TImage", "TGraphicControl", "ExtCtrls");

  // Shape and Style get their types in Declares, so Publishes needs only their names. Align,
  // ParentShowHint, ShowHint and Visible are bare names too, because TControl already declares
  // them with types.
  b.Class("TBevel", "TGraphicControl", "ExtCtrls")
      .Declares({"Shape: TBevelShape", "Style: TBevelStyle"})
      .Publishes({"Align", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"});

  // Descends from TComponent directly, so it has Name and Tag but none of the position and size
  // properties of TControl.
  b.Class("TTimer", "TComponent", "ExtCtrls");

  b.Class("TCustomPanel", "TCustomControl", "ExtCtrls")
      .Declares({"Alignment: TAlignment", "BevelInner: TPanelBevel", "BevelOuter: TPanelBevel",
                 "BevelWidth: TBevelWidth", "BorderStyle: TBorderStyle", "BorderWidth: TBorderWidth",
                 "FullRepaint: Boolean", "Locked: Boolean", "OnResize: TNotifyEvent"});

  b.Class("TCustomRadioGroup", "TCustomGroupBox", "ExtCtrls")
      .Declares({"Columns: Integer", "ItemIndex: Integer", "Items: TStrings"});
  b.Class("TRadioGroup", "TCustomRadioGroup", "ExtCtrls");

  b.Class("TNotebook", "TCustomControl", "ExtCtrls");
  b.Class("THeader", "TCustomControl", "ExtCtrls");
}
