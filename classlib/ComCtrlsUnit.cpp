// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Declares the types of the common controls: header sections, status panels, list columns, tree
// nodes and the rich edit. The value types and events come first, then the classes whose
// properties use them. Ancestors such as TCollectionItem and TCustomMemo belong to other units and
// are found by name when the block is built.
void DeclareComCtrlsUnit(TypeInfoBuilder& b) {
  // The lower bound of 0 keeps negative widths out of the type. Header sections and list columns
  // use it; the status panel's Width is a plain Integer and has no such bound.
  b.Ordinal("TWidth", tkInteger, otSLong, 0, 2147483647);
  b.Enumeration("THeaderSectionStyle", "(hsText, hsOwnerDraw)");
  b.Enumeration("TStatusPanelBevel", "(pbNone, pbLowered, pbRaised)");
  b.Enumeration("TStatusPanelStyle", "(psText, psOwnerDraw)");
  b.Method("TRichEditResizeEvent", "procedure(Sender: TObject; Rect: TRect) of object");
  // AllowChange is a var parameter, so the handler answers through it; SaveClipboard in the next
  // event works the same way.
  b.Method("TRichEditProtectChange",
           "procedure(Sender: TObject; StartPos, EndPos: Integer; var AllowChange: Boolean) of object");
  b.Method("TRichEditSaveClipboard",
           "procedure(Sender: TObject; NumObjects, NumChars: Integer; var SaveClipboard: Boolean) of object");

  b.Class("THeaderSection", "TCollectionItem", "ComCtrls")
      .Publishes({"Alignment: TAlignment", "AllowClick: Boolean", "MaxWidth: TWidth", "MinWidth: TWidth",
                  "Style: THeaderSectionStyle", "Text: string", "Width: TWidth"});
  b.Class("TStatusPanel", "TCollectionItem", "ComCtrls")
      .Publishes({"Alignment: TAlignment", "Bevel: TStatusPanelBevel", "Style: TStatusPanelStyle",
                  "Text: string", "Width: Integer"});
  b.Class("TListColumn", "TCollectionItem", "ComCtrls")
      .Publishes({"Alignment: TAlignment", "Caption: string", "Width: TWidth"});
  // Nodes are streamed by their tree view as binary data, so they publish nothing.
  b.Class("TTreeNode", "TPersistent", "ComCtrls");
  b.Class("TTreeNodes", "TPersistent", "ComCtrls");

  // These properties are declared with their types but not published here, so that a descendant
  // can choose which to publish.
  b.Class("TCustomRichEdit", "TCustomMemo", "ComCtrls")
      .Declares({"HideScrollBars: Boolean", "PlainText: Boolean", "OnProtectChange: TRichEditProtectChange",
                 "OnResizeRequest: TRichEditResizeEvent", "OnSaveClipboard: TRichEditSaveClipboard",
                 "OnSelectionChange: TNotifyEvent"});
  // Names without a type publish a property that an ancestor declares: HideScrollBars comes from
  // TCustomRichEdit, Align from TControl. A misspelt name would therefore have no type to take.
  // All six properties of TCustomRichEdit are published, while OnClick and OnDblClick from
  // TControl are left out.
  b.Class("TRichEdit", "TCustomRichEdit", "ComCtrls")
      .Publishes({"Align", "Alignment", "BorderStyle", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled",
                  "Font", "HideSelection", "HideScrollBars", "Lines", "MaxLength", "ParentColor", "ParentCtl3D",
                  "ParentFont", "ParentShowHint", "PlainText", "PopupMenu", "ReadOnly", "ScrollBars", "ShowHint",
                  "TabOrder", "TabStop", "Visible", "WantTabs", "WantReturns", "WordWrap", "OnChange",
                  "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                  "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResizeRequest", "OnSelectionChange",
                  "OnStartDrag", "OnProtectChange", "OnSaveClipboard"});
}
