// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the shapes, images, bevels, panels, timer and older notebook and header controls,
// after the enumerations, ranges and event type they use. A property entry with a colon introduces
// a property and its type, while a bare name such as "Align" publishes one whose type was given
// elsewhere, by an ancestor or by the class's own Declares list. Some names come from other units'
// functions, for instance TCustomGroupBox from StdCtrls and TBorderStyle from Forms, so renaming a
// type there means changing the text here too.
void DeclareExtCtrlsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TShapeType", "(stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)");
  b.Enumeration("TBevelShape", "(bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine)");
  b.Enumeration("TBevelStyle", "(bsLowered, bsRaised)");
  b.Enumeration("TPanelBevel", "(bvNone, bvLowered, bvRaised)");
  // A bevel width starts at 1 while the border width below may be 0. Having no bevel is expressed
  // by bvNone in TPanelBevel, not by a zero width.
  b.Ordinal("TBevelWidth", tkInteger, otSLong, 1, 2147483647);
  b.Ordinal("TBorderWidth", tkInteger, otSLong, 0, 2147483647);
  // Both numbers are passed by value, so a handler is told the section and its width but cannot
  // change them through the parameters.
  b.Method("TSectionEvent", "procedure(Sender: TObject; ASection, AWidth: Integer) of object");

  b.Class("TShape", "TGraphicControl", "ExtCtrls")
      .Publishes({"Align", "Brush: TBrush", "DragCursor", "DragMode", "Enabled", "ParentShowHint", "Pen: TPen",
                  "Shape: TShapeType", "ShowHint", "Visible", "OnDragDrop", "OnDragOver", "OnEndDrag",
                  "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"});
  b.Class("TPaintBox", "TGraphicControl", "ExtCtrls")
      .Publishes({"Align", "Color", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentFont",
                  "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
                  "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnPaint: TNotifyEvent",
                  "OnStartDrag"});
  b.Class("TImage", "TGraphicControl", "ExtCtrls")
      .Publishes({"Align", "AutoSize: Boolean", "Center: Boolean", "DragCursor", "DragMode", "Enabled",
                  "ParentShowHint", "Picture: TPicture", "PopupMenu", "ShowHint", "Stretch: Boolean", "Visible",
                  "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp", "OnStartDrag"});

  // Shape and Style get their types in Declares and are then published by bare name, which lets
  // them stand in their alphabetical places. This Shape is a TBevelShape, unlike the TShapeType
  // property of the same name in TShape.
  b.Class("TBevel", "TGraphicControl", "ExtCtrls")
      .Declares({"Shape: TBevelShape", "Style: TBevelStyle"})
      .Publishes({"Align", "ParentShowHint", "Shape", "ShowHint", "Style", "Visible"});

  // The timer descends from TComponent and not from a control, so Enabled is a new property here
  // and has to carry its type.
  b.Class("TTimer", "TComponent", "ExtCtrls")
      .Publishes({"Enabled: Boolean", "Interval: Cardinal", "OnTimer: TNotifyEvent"});

  // Declares without publishing: these properties have types but stay out of the published list
  // until a descendant names them.
  b.Class("TCustomPanel", "TCustomControl", "ExtCtrls")
      .Declares({"Alignment: TAlignment", "BevelInner: TPanelBevel", "BevelOuter: TPanelBevel",
                 "BevelWidth: TBevelWidth", "BorderStyle: TBorderStyle", "BorderWidth: TBorderWidth",
                 "FullRepaint: Boolean", "Locked: Boolean", "OnResize: TNotifyEvent"});

  b.Class("TCustomRadioGroup", "TCustomGroupBox", "ExtCtrls")
      .Declares({"Columns: Integer", "ItemIndex: Integer", "Items: TStrings"});
  // Columns, ItemIndex and Items are bare because TCustomRadioGroup has already given their types.
  // Dropping one from that Declares list would leave the name here without a type.
  b.Class("TRadioGroup", "TCustomRadioGroup", "ExtCtrls")
      .Publishes({"Align", "Caption", "Color", "Columns", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font",
                  "ItemIndex", "Items", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
                  "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDragDrop",
                  "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnStartDrag"});

  b.Class("TNotebook", "TCustomControl", "ExtCtrls")
      .Publishes({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "PageIndex: Integer",
                  "Pages: TStrings", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
                  "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop",
                  "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                  "OnPageChanged: TNotifyEvent", "OnStartDrag"});
  // The sectioned header of the older window system; its sections are a string list.
  b.Class("THeader", "TCustomControl", "ExtCtrls")
      .Publishes({"Align", "AllowResize: Boolean", "BorderStyle: TBorderStyle", "DragCursor", "DragMode",
                  "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "Sections: TStrings",
                  "ShowHint", "TabOrder", "TabStop", "Visible", "OnDragDrop", "OnDragOver", "OnEndDrag",
                  "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnSized: TSectionEvent",
                  "OnSizing: TSectionEvent", "OnStartDrag"});
}
