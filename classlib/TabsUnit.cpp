// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the tab set, its scroll buttons and its string list class, with the events for
// drawing, measuring and changing tabs. TTabSet publishes its tabs as the general TStrings type,
// so TTabList does not appear in any property here.
void DeclareTabsUnit(TypeInfoBuilder& b) {
  b.Enumeration("TTabStyle", "(tsStandard, tsOwnerDraw)");
  b.Method("TDrawTabEvent",
           "procedure(Sender: TObject; TabCanvas: TCanvas; R: TRect; Index: Integer; Selected: Boolean) of object");
  // Only TabWidth is var, so the handler can answer with a width but cannot alter which tab is
  // being measured.
  b.Method("TMeasureTabEvent", "procedure(Sender: TObject; Index: Integer; var TabWidth: Integer) of object");
  // Clearing AllowChange refuses the switch. NewTab is passed by value, so a handler cannot
  // redirect the change to another tab.
  b.Method("TTabChangeEvent", "procedure(Sender: TObject; NewTab: Integer; var AllowChange: Boolean) of object");

  // The pair of arrow buttons at the end of a tab set.
  b.Class("TScroller", "TCustomControl", "Tabs")
      .Publishes({"OnClick: TNotifyEvent", "Min: Longint", "Max: Longint", "Position: Longint",
                  "Change: Integer"});
  // Adds no published properties to TStringList and is registered so that the catalog finds a
  // record under its name.
  b.Class("TTabList", "TStringList", "Tabs");
  b.Class("TTabSet", "TCustomControl", "Tabs")
      .Publishes({"Align", "AutoScroll: Boolean", "BackgroundColor: TColor", "DitherBackground: Boolean",
                  "DragCursor", "DragMode", "Enabled", "EndMargin: Integer", "Font", "ParentShowHint",
                  "PopupMenu", "ShowHint", "StartMargin: Integer", "SelectedColor: TColor",
                  "Style: TTabStyle", "TabHeight: Integer", "Tabs: TStrings", "TabIndex: Integer",
                  "UnselectedColor: TColor", "Visible", "VisibleTabs: Integer", "OnClick",
                  "OnChange: TTabChangeEvent", "OnDragDrop", "OnDragOver", "OnDrawTab: TDrawTabEvent",
                  "OnEndDrag", "OnEnter", "OnExit", "OnMeasureTab: TMeasureTabEvent", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp", "OnStartDrag"});
}
