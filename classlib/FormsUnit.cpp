// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the form, the scrolling containers, the scroll bar object and the application class,
// together with the enumerations and close events a form uses. Scrolling support is built up by
// inheritance: TScrollingWinControl declares AutoScroll and publishes the two scroll bars, and
// TScrollBox and TForm then publish AutoScroll by bare name. TScrollBarInc, TScrollBarKind and
// TBorderStyle are also used by classes that other units register, so a change to them reaches
// beyond forms.
void DeclareFormsUnit(TypeInfoBuilder& b) {
  // Stored as a signed 16-bit value, whose top is 32767. The lower bound of 1 rules out an
  // increment of zero, which would not move the bar.
  b.Ordinal("TScrollBarInc", tkInteger, otSWord, 1, 32767);
  b.Enumeration("TScrollBarKind", "(sbHorizontal, sbVertical)");
  b.Enumeration("TFormBorderStyle", "(bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)");
  // Covers ordinals 0 and 1 of TFormBorderStyle, so controls can choose only bsNone or bsSingle
  // while TForm uses the full enumeration. The two names must stay next to each other in that
  // list, or the range would take in whatever lies between them.
  b.Subrange("TBorderStyle", "TFormBorderStyle", "bsNone", "bsSingle");
  b.Enumeration("TBorderIcon", "(biSystemMenu, biMinimize, biMaximize, biHelp)");
  b.Set("TBorderIcons", "TBorderIcon");
  b.Enumeration("TFormStyle", "(fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)");
  b.Enumeration("TPosition", "(poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter)");
  b.Enumeration("TPrintScale", "(poNone, poProportional, poPrintToFit)");
  b.Enumeration("TWindowState", "(wsNormal, wsMinimized, wsMaximized)");
  b.Enumeration("TCloseAction", "(caNone, caHide, caFree, caMinimize)");
  // Action is a var parameter, so the handler's choice travels back to the form. CanClose in the
  // next event works the same way and lets a handler refuse the close.
  b.Method("TCloseEvent", "procedure(Sender: TObject; var Action: TCloseAction) of object");
  b.Method("TCloseQueryEvent", "procedure(Sender: TObject; var CanClose: Boolean) of object");

  // Kind is fixed by the owner that creates the bar, so it stays public.
  b.Class("TControlScrollBar", "TPersistent", "Forms")
      .Publishes({"Increment: TScrollBarInc", "Position: Integer", "Range: Integer", "Tracking: Boolean",
                  "Visible: Boolean"});
  // AutoScroll is only declared at this level, so each descendant decides whether to publish it,
  // whereas the scroll bars are published for all descendants.
  b.Class("TScrollingWinControl", "TWinControl", "Forms")
      .Declares({"AutoScroll: Boolean"})
      .Publishes({"HorzScrollBar: TControlScrollBar", "VertScrollBar: TControlScrollBar"});
  b.Class("TScrollBox", "TScrollingWinControl", "Forms")
      .Publishes({"Align", "AutoScroll", "BorderStyle: TBorderStyle", "Color", "Ctl3D", "DragCursor",
                  "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
                  "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
                  "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
                  "OnMouseUp", "OnResize: TNotifyEvent", "OnStartDrag"});
  // Width, Height and the scroll bars are published again with the form's own stored tests.
  b.Class("TForm", "TScrollingWinControl", "Forms")
      .Publishes({"ActiveControl: TWinControl", "AutoScroll", "BorderIcons: TBorderIcons",
                  "BorderStyle: TFormBorderStyle", "Caption", "ClientHeight", "ClientWidth", "Color", "Ctl3D",
                  "Font", "FormStyle: TFormStyle", "Height", "HelpFile: string", "HorzScrollBar", "Icon: TIcon",
                  "KeyPreview: Boolean", "Menu: TMainMenu", "ObjectMenuItem: TMenuItem", "PixelsPerInch: Integer",
                  "PopupMenu", "Position: TPosition", "PrintScale: TPrintScale", "Scaled: Boolean", "ShowHint",
                  "VertScrollBar", "Visible", "Width", "WindowState: TWindowState", "WindowMenu: TMenuItem",
                  "OnActivate: TNotifyEvent", "OnClick", "OnClose: TCloseEvent",
                  "OnCloseQuery: TCloseQueryEvent", "OnCreate: TNotifyEvent", "OnDblClick",
                  "OnDestroy: TNotifyEvent", "OnDeactivate: TNotifyEvent", "OnDragDrop", "OnDragOver",
                  "OnHide: TNotifyEvent", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                  "OnMouseUp", "OnPaint: TNotifyEvent", "OnResize: TNotifyEvent", "OnShow: TNotifyEvent"});

  // The application's settings are public: it is created before any form is streamed.
  b.Class("TApplication", "TComponent", "Forms");
}
