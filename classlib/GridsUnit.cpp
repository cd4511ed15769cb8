// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the grid controls with their options, draw states and cell events. TCustomGrid gives
// the types of the grid properties, TDrawGrid selects which to publish and adds the events, and
// TStringGrid inherits that result unchanged. The parent of TInplaceEdit is registered by
// DeclareOtherUnits, which in turn names TCustomGrid as the parent of its outline class, so
// neither function can run with all its parents already declared.
void DeclareGridsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TGridOption",
                "(goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, "
                "goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, "
                "goAlwaysShowEditor, goThumbTracking)");
  b.Set("TGridOptions", "TGridOption");
  b.Enumeration("TGridDrawStateElement", "(gdSelected, gdFocused, gdFixed)");
  // Several states can hold at once: a cell that is selected and focused has bits 0 and 1 set,
  // giving 3.
  b.Set("TGridDrawState", "TGridDrawStateElement");
  b.Method("TDrawCellEvent",
           "procedure(Sender: TObject; Col, Row: Longint; Rect: TRect; State: TGridDrawState) of object");
  // Value is var because the handler supplies the text. The event for setting text below takes it
  // as const, since there the handler only receives it.
  b.Method("TGetEditEvent", "procedure(Sender: TObject; ACol, ARow: Longint; var Value: string) of object");
  b.Method("TSetEditEvent", "procedure(Sender: TObject; ACol, ARow: Longint; const Value: string) of object");
  b.Method("TSelectCellEvent", "procedure(Sender: TObject; Col, Row: Longint; var CanSelect: Boolean) of object");
  // Serves both OnColumnMoved and OnRowMoved, so whether the indexes count columns or rows depends
  // on the property that holds the handler.
  b.Method("TMovedEvent", "procedure(Sender: TObject; FromIndex, ToIndex: Longint) of object");

  b.Class("TInplaceEdit", "TCustomMaskEdit", "Grids");
  b.Class("TCustomGrid", "TCustomControl", "Grids")
      .Declares({"BorderStyle: TBorderStyle", "Col: Longint", "ColCount: Longint", "DefaultColWidth: Integer",
                 "DefaultDrawing: Boolean", "DefaultRowHeight: Integer", "EditorMode: Boolean",
                 "FixedColor: TColor", "FixedCols: Integer", "FixedRows: Integer", "GridHeight: Integer",
                 "GridLineWidth: Integer", "GridWidth: Integer", "LeftCol: Longint", "Options: TGridOptions",
                 "Row: Longint", "RowCount: Longint", "ScrollBars: TScrollStyle", "TopRow: Longint",
                 "VisibleColCount: Integer", "VisibleRowCount: Integer"})
      .Publishes({"TabStop"});
  // Col, Row, LeftCol, TopRow, EditorMode, GridWidth and GridHeight are left out and stay
  // unpublished. ColCount and RowCount come before FixedCols and FixedRows, as a fixed count has
  // to stay below its total.
  b.Class("TDrawGrid", "TCustomGrid", "Grids")
      .Publishes({"Align", "BorderStyle", "Color", "ColCount", "Ctl3D", "DefaultColWidth", "DefaultRowHeight",
                  "DefaultDrawing", "DragCursor", "DragMode", "Enabled", "FixedColor", "FixedCols", "RowCount",
                  "FixedRows", "Font", "GridLineWidth", "Options", "ParentColor", "ParentCtl3D", "ParentFont",
                  "ParentShowHint", "PopupMenu", "ScrollBars", "ShowHint", "TabOrder", "TabStop", "Visible",
                  "VisibleColCount", "VisibleRowCount", "OnClick", "OnColumnMoved: TMovedEvent", "OnDblClick",
                  "OnDragDrop", "OnDragOver", "OnDrawCell: TDrawCellEvent", "OnEndDrag", "OnEnter", "OnExit",
                  "OnGetEditMask: TGetEditEvent", "OnGetEditText: TGetEditEvent", "OnKeyDown", "OnKeyPress",
                  "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnRowMoved: TMovedEvent",
                  "OnSelectCell: TSelectCellEvent", "OnSetEditText: TSetEditEvent", "OnStartDrag",
                  "OnTopLeftChanged: TNotifyEvent"});
  // Cells, Cols, Rows and Objects are array properties, which are never published.
  b.Class("TStringGrid", "TDrawGrid", "Grids");
}
