/*
 * Registers the types and events that visible controls share, then TControl and TGraphicControl.
 * Other units build on both: a descendant such as TBevel publishes a property declared here by its
 * bare name.
 */
#include "ClassLibraryUnits.h"

void DeclareControlsUnit(TypeInfoBuilder& b) {
  // Takes the whole signed 16-bit range, so negative cursor numbers are valid.
  b.Ordinal("TCursor", tkInteger, otSWord, -32768, 32767);
  b.Plain("TCaption", tkLString);
  b.Enumeration("TAlign", "(alNone, alTop, alBottom, alLeft, alRight, alClient)");
  b.Enumeration("TDragMode", "(dmManual, dmAutomatic)");
  b.Enumeration("TMouseButton", "(mbLeft, mbRight, mbMiddle)");
  // Serves both OnMouseDown and OnMouseUp; Button tells the handler which button it was.
  b.Method("TMouseEvent",
           "procedure(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Integer) of object");
  // Key is a var parameter, so a handler can replace the key its caller goes on with.
  b.Method("TKeyEvent", "procedure(Sender: TObject; var Key: Word; Shift: TShiftState) of object");

  // Declares gives each property a type without publishing it; only position, size, Cursor and
  // Hint are published for every control. Moving a name from one list to the other changes what
  // all descendants publish.
  b.Class("TControl", "TComponent", "Controls")
      .Declares({"Align: TAlign", "Caption: TCaption", "Color: TColor", "DragCursor: TCursor",
                 "DragMode: TDragMode", "Enabled: Boolean", "Font: TFont", "ParentColor: Boolean",
                 "ParentFont: Boolean", "ParentShowHint: Boolean", "PopupMenu: TPopupMenu",
                 "ShowHint: Boolean", "Text: TCaption", "Visible: Boolean", "OnClick: TNotifyEvent",
                 "OnDblClick: TNotifyEvent", "OnDragDrop: TDragDropEvent", "OnDragOver: TDragOverEvent",
                 "OnEndDrag: TEndDragEvent", "OnMouseDown: TMouseEvent", "OnMouseMove: TMouseMoveEvent",
                 "OnMouseUp: TMouseEvent", "OnStartDrag: TStartDragEvent"})
      .Publishes({"Left: Integer", "Top: Integer", "Width: Integer", "Height: Integer", "Cursor: TCursor",
                  "Hint: string"});
  b.Class("TGraphicControl", "TControl", "Controls");
}
