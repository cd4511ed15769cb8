// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the menu item and the menu classes. They descend from TComponent rather than from a
// control, so properties such as Caption, Enabled and Visible are introduced here with their
// types.
void DeclareMenusUnit(TypeInfoBuilder& b) {
  b.Ordinal("TShortCut", tkInteger, otUWord, 0, 65535);
  b.Enumeration("TMenuBreak", "(mbNone, mbBreak, mbBarBreak)");
  // The listed order sets the ordinals: paRight is 1 and paCenter is 2, so sorting the names by
  // position would change stored values.
  b.Enumeration("TPopupAlignment", "(paLeft, paRight, paCenter)");

  b.Class("TMenuItem", "TComponent", "Menus")
      .Publishes({"Break: TMenuBreak", "Caption: string", "Checked: Boolean", "Enabled: Boolean",
                  "GroupIndex: Byte", "HelpContext: THelpContext", "Hint: string", "RadioItem: Boolean",
                  "ShortCut: TShortCut", "Visible: Boolean", "OnClick: TNotifyEvent"});
  // Items is read-only but published, so the designer streams the item tree.
  b.Class("TMenu", "TComponent", "Menus")
      .Publishes({"Items: TMenuItem"});
  b.Class("TMainMenu", "TMenu", "Menus")
      .Publishes({"AutoMerge: Boolean"});
  b.Class("TPopupMenu", "TMenu", "Menus")
      .Publishes({"Alignment: TPopupAlignment", "AutoPopup: Boolean", "HelpContext: THelpContext",
                  "OnPopup: TNotifyEvent"});
}
