// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Declares what the visual controls share: the cursor, alignment and drag types, the mouse, key
// and drag events, and the classes from TControl down to the image list. TControl and TWinControl
// declare many properties with their types and publish only a few; descendants here and in other
// units publish the rest by name. References may point ahead or to another unit, as TControl's
// Parent does to TWinControl and its Font to TFont, because names are resolved when the block is
// built.
void DeclareControlsUnit(TypeInfoBuilder& b) {
  // The bounds are the full range of the signed 16-bit storage named beside them.
  b.Ordinal("TCursor", tkInteger, otSWord, -32768, 32767);
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int, so
  // a minus sign in front of it would not give an int constant.
  b.Ordinal("TModalResult", tkInteger, otSLong, -2147483647 - 1, 2147483647);
  // -1 leaves a control out of the tab order.
  b.Ordinal("TTabOrder", tkInteger, otSWord, -1, 32767);
  b.Plain("TCaption", tkLString);
  b.Enumeration("TAlign", "(alNone, alTop, alBottom, alLeft, alRight, alClient)");
  b.Enumeration("TDragMode", "(dmManual, dmAutomatic)");
  b.Enumeration("TDragState", "(dsDragEnter, dsDragLeave, dsDragMove)");
  b.Enumeration("TMouseButton", "(mbLeft, mbRight, mbMiddle)");
  b.Enumeration("TDrawingStyle", "(dsFocus, dsSelected, dsNormal, dsTransparent)");
  b.Enumeration("TImageType", "(itImage, itMask)");

  b.Method("TMouseEvent",
           "procedure(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Integer) of object");
  b.Method("TMouseMoveEvent", "procedure(Sender: TObject; Shift: TShiftState; X, Y: Integer) of object");
  // Key is a var parameter, so a handler can change it for its caller. TForm1::FormKeyDown follows
  // the same pattern with a reference: it sets the key to 0 once it has dealt with it, and
  // filterKeyPress then stops the event.
  b.Method("TKeyEvent", "procedure(Sender: TObject; var Key: Word; Shift: TShiftState) of object");
  b.Method("TKeyPressEvent", "procedure(Sender: TObject; var Key: Char) of object");
  b.Method("TDragDropEvent", "procedure(Sender, Source: TObject; X, Y: Integer) of object");
  // The handler reports through Accept whether the target takes what is dragged over it.
  b.Method("TDragOverEvent",
           "procedure(Sender, Source: TObject; X, Y: Integer; State: TDragState; var Accept: Boolean) of object");
  b.Method("TEndDragEvent", "procedure(Sender, Target: TObject; X, Y: Integer) of object");
  b.Method("TStartDragEvent", "procedure(Sender: TObject; var DragObject: TDragObject) of object");

  b.Class("TDragObject", "TObject", "Controls");

  // What a control keeps protected or public is published by its descendants, each choosing
  // the subset that makes sense for it.
  b.Class("TControl", "TComponent", "Controls")
      .Declares({"Align: TAlign", "Caption: TCaption", "ClientHeight: Integer", "ClientWidth: Integer",
                 "Color: TColor", "DragCursor: TCursor", "DragMode: TDragMode", "Enabled: Boolean",
                 "Font: TFont", "Parent: TWinControl", "ParentColor: Boolean", "ParentFont: Boolean",
                 "ParentShowHint: Boolean", "PopupMenu: TPopupMenu", "ShowHint: Boolean", "Text: TCaption",
                 "Visible: Boolean", "OnClick: TNotifyEvent", "OnDblClick: TNotifyEvent",
                 "OnDragDrop: TDragDropEvent", "OnDragOver: TDragOverEvent", "OnEndDrag: TEndDragEvent",
                 "OnMouseDown: TMouseEvent", "OnMouseMove: TMouseMoveEvent", "OnMouseUp: TMouseEvent",
                 "OnStartDrag: TStartDragEvent"})
      .Publishes({"Left: Integer", "Top: Integer", "Width: Integer", "Height: Integer", "Cursor: TCursor",
                  "Hint: string"});
  // Focus and keyboard enter the hierarchy here: the tab order, OnEnter, OnExit and the key events
  // are declared at this level, so only descendants of TWinControl can publish them.
  b.Class("TWinControl", "TControl", "Controls")
      .Declares({"Ctl3D: Boolean", "ParentCtl3D: Boolean", "TabOrder: TTabOrder", "TabStop: Boolean",
                 "Showing: Boolean", "OnEnter: TNotifyEvent", "OnExit: TNotifyEvent", "OnKeyDown: TKeyEvent",
                 "OnKeyPress: TKeyPressEvent", "OnKeyUp: TKeyEvent"})
      .Publishes({"HelpContext: THelpContext"});
  // Descends from TControl directly and so has no TabOrder or key events to publish, unlike
  // TCustomControl.
  b.Class("TGraphicControl", "TControl", "Controls");
  b.Class("TCustomControl", "TWinControl", "Controls");
  b.Class("THintWindow", "TCustomControl", "Controls");

  // A component, not a control: its Height and Width are declared here and have nothing to do with
  // the ones TControl publishes.
  b.Class("TCustomImageList", "TComponent", "Controls")
      .Declares({"AllocBy: Integer", "BkColor: TColor", "BlendColor: TColor", "DrawingStyle: TDrawingStyle",
                 "Height: Integer", "ImageType: TImageType", "Masked: Boolean", "ShareImages: Boolean",
                 "Width: Integer", "OnChange: TNotifyEvent"});
  // Publishes all ten properties of its ancestor, in another order. A property added above stays
  // unpublished until it is named here as well.
  b.Class("TImageList", "TCustomImageList", "Controls")
      .Publishes({"BlendColor", "BkColor", "AllocBy", "DrawingStyle", "Height", "ImageType", "Masked", "OnChange",
                  "ShareImages", "Width"});
}
