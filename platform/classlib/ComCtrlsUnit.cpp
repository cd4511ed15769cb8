/*
 * Registers value types, rich edit events and classes of the common controls. The events come
 * before TCustomRichEdit, whose property list refers to them by name. The rich edit hangs below
 * TCustomMemo, which the StdCtrls declarations supply, while sections, panels and columns are
 * collection items rather than controls.
 */
#include "ClassLibraryUnits.h"

void DeclareComCtrlsUnit(TypeInfoBuilder& b) {
  // Starts at 0, so a negative width is outside the type although it is stored as a signed long.
  b.Ordinal("TWidth", tkInteger, otSLong, 0, 2147483647);
  b.Enumeration("THeaderSectionStyle", "(hsText, hsOwnerDraw)");
  b.Enumeration("TStatusPanelBevel", "(pbNone, pbLowered, pbRaised)");
  b.Enumeration("TStatusPanelStyle", "(psText, psOwnerDraw)");
  b.Method("TRichEditResizeEvent", "procedure(Sender: TObject; Rect: TRect) of object");
  // AllowChange is a var parameter: the handler answers by changing it, and the caller reads it
  // back.
  b.Method("TRichEditProtectChange",
           "procedure(Sender: TObject; StartPos, EndPos: Integer; var AllowChange: Boolean) of object");
  b.Method("TRichEditSaveClipboard",
           "procedure(Sender: TObject; NumObjects, NumChars: Integer; var SaveClipboard: Boolean) of object");

  b.Class("THeaderSection", "TCollectionItem", "ComCtrls");
  b.Class("TStatusPanel", "TCollectionItem", "ComCtrls");
  b.Class("TListColumn", "TCollectionItem", "ComCtrls");
  // Nodes are streamed by their tree view as binary data, so they publish nothing.
  b.Class("TTreeNode", "TPersistent", "ComCtrls");
  b.Class("TTreeNodes", "TPersistent", "ComCtrls");

  // These properties are declared with their types but not published, so a descendant has to
  // publish the ones it wants to stream.
  b.Class("TCustomRichEdit", "TCustomMemo", "ComCtrls")
      .Declares({"HideScrollBars: Boolean", "PlainText: Boolean", "OnProtectChange: TRichEditProtectChange",
                 "OnResizeRequest: TRichEditResizeEvent", "OnSaveClipboard: TRichEditSaveClipboard",
                 "OnSelectionChange: TNotifyEvent"});
  b.Class("TRichEdit", "TCustomRichEdit", "ComCtrls");
}
