// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

namespace {

// The unit's enumerations and event types, which its classes use.
void DeclareChoicesAndEvents(TypeInfoBuilder& b) {
  // A value's number is its place in the list, counted from zero: ssNone is 0 and ssBoth is 3.
  // Reordering the names or inserting one renumbers those after it.
  b.Enumeration("TScrollStyle", "(ssNone, ssHorizontal, ssVertical, ssBoth)");
  b.Enumeration("TScrollCode",
                "(scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)");
  b.Enumeration("TEditCharCase", "(ecNormal, ecUpperCase, ecLowerCase)");
  b.Enumeration("TCheckBoxState", "(cbUnchecked, cbChecked, cbGrayed)");
  b.Enumeration("TComboBoxStyle",
                "(csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)");
  b.Enumeration("TListBoxStyle", "(lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)");
  // The signature is text that the builder parses, and a malformed one fails with a TypeInfoError.
  // The "var" before ScrollPos is part of the parameter's description: a handler can change the
  // position through it.
  b.Method("TScrollEvent",
           "procedure(Sender: TObject; ScrollCode: TScrollCode; var ScrollPos: Integer) of object");
  // TWinControl, TRect and TOwnerDrawState are not declared in this unit; they are found by name
  // once the declarations of all units are together.
  b.Method("TDrawItemEvent",
           "procedure(Control: TWinControl; Index: Integer; Rect: TRect; State: TOwnerDrawState) of object");
  b.Method("TMeasureItemEvent", "procedure(Control: TWinControl; Index: Integer; var Height: Integer) of object");
}

// The group box, the labels and the controls that edit text.
void DeclareTextControls(TypeInfoBuilder& b) {
  // Adds no property of its own, so what it has comes from TCustomControl and the classes above.
  b.Class("TCustomGroupBox", "TCustomControl", "StdCtrls");

  // Declares records a name with its type without publishing it. TLabel below publishes all six of
  // these by bare name.
  b.Class("TCustomLabel", "TGraphicControl", "StdCtrls")
      .Declares({"Alignment: TAlignment", "AutoSize: Boolean", "FocusControl: TWinControl",
                 "ShowAccelChar: Boolean", "Transparent: Boolean", "WordWrap: Boolean"});
  // An entry without a type takes the one that the nearest class up the chain declares.
  // "Alignment" thus becomes TAlignment from TCustomLabel, while "Caption" has to come from a
  // class further up. Removing a declaration there leaves the bare name here without a type.
  b.Class("TLabel", "TCustomLabel", "StdCtrls")
      .Publishes({"Align", "Alignment", "AutoSize", "Caption", "Color", "DragCursor", "DragMode", "Enabled",
                  "FocusControl", "Font", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu",
                  "ShowAccelChar", "ShowHint", "Transparent", "Visible", "WordWrap", "OnClick", "OnDblClick",
                  "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                  "OnStartDrag"});

  // These properties are offered to descendants, which choose what to publish; only TabStop is
  // published at this level, with a type inherited from above.
  b.Class("TCustomEdit", "TWinControl", "StdCtrls")
      .Declares({"AutoSelect: Boolean", "AutoSize: Boolean", "BorderStyle: TBorderStyle",
                 "CharCase: TEditCharCase", "HideSelection: Boolean", "MaxLength: Integer",
                 "Modified: Boolean", "OEMConvert: Boolean", "PasswordChar: Char", "ReadOnly: Boolean",
                 "SelLength: Integer", "SelStart: Integer", "SelText: string", "OnChange: TNotifyEvent"})
      .Publishes({"TabStop"});
  // Adds what a text of several lines needs. The ScrollBars property ties the class to
  // TScrollStyle above.
  b.Class("TCustomMemo", "TCustomEdit", "StdCtrls")
      .Declares({"Alignment: TAlignment", "Lines: TStrings", "ScrollBars: TScrollStyle",
                 "WantReturns: Boolean", "WantTabs: Boolean", "WordWrap: Boolean"});
  // Draws on two levels: Lines and WordWrap get their types from TCustomMemo, MaxLength and
  // OnChange from TCustomEdit above it. PasswordChar and CharCase are declared there too but left
  // out here, so they stay unpublished.
  b.Class("TMemo", "TCustomMemo", "StdCtrls")
      .Publishes({"Align", "Alignment", "BorderStyle", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled",
                  "Font", "HideSelection", "Lines", "MaxLength", "OEMConvert", "ParentColor", "ParentCtl3D",
                  "ParentFont", "ParentShowHint", "PopupMenu", "ReadOnly", "ScrollBars", "ShowHint", "TabOrder",
                  "TabStop", "Visible", "WantReturns", "WantTabs", "WordWrap", "OnChange", "OnClick",
                  "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
                  "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"});

  // MaxLength and the Sel properties repeat those of TCustomEdit because this class descends from
  // TWinControl directly and inherits nothing from the edit.
  b.Class("TCustomComboBox", "TWinControl", "StdCtrls")
      .Declares({"DropDownCount: Integer", "ItemHeight: Integer", "ItemIndex: Integer", "Items: TStrings",
                 "MaxLength: Integer", "SelLength: Integer", "SelStart: Integer", "SelText: string",
                 "Sorted: Boolean", "Style: TComboBoxStyle", "OnChange: TNotifyEvent",
                 "OnDrawItem: TDrawItemEvent", "OnDropDown: TNotifyEvent", "OnMeasureItem: TMeasureItemEvent"})
      .Publishes({"TabStop"});
}

// The buttons, the list box and the scroll bar.
void DeclareButtonsAndLists(TypeInfoBuilder& b) {
  // Has no properties of its own but must stay: the button, the check box and the radio button
  // below name it as their parent.
  b.Class("TButtonControl", "TWinControl", "StdCtrls");
  // Cancel, Default and ModalResult carry a type because they are new here; the bare names rely on
  // an ancestor.
  b.Class("TButton", "TButtonControl", "StdCtrls")
      .Publishes({"Cancel: Boolean", "Caption", "Default: Boolean", "DragCursor", "DragMode", "Enabled", "Font",
                  "ModalResult: TModalResult", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                  "TabOrder", "TabStop", "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter",
                  "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                  "OnStartDrag"});
  // Its Alignment is a TLeftRight, unlike the TAlignment of the label and the memo. The classes
  // are on separate branches, so the same name can have different types.
  b.Class("TCustomCheckBox", "TButtonControl", "StdCtrls")
      .Declares({"Alignment: TLeftRight", "AllowGrayed: Boolean", "Checked: Boolean", "State: TCheckBoxState"})
      .Publishes({"TabStop"});
  // Alignment and Checked are written with their types again, since TCustomCheckBox is a sibling
  // and not an ancestor.
  b.Class("TRadioButton", "TButtonControl", "StdCtrls")
      .Publishes({"Alignment: TLeftRight", "Caption", "Checked: Boolean", "Color", "Ctl3D", "DragCursor",
                  "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
                  "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
                  "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                  "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"});

  // Style is a TListBoxStyle here and a TComboBoxStyle in the combo box, while both share the draw
  // and measure events declared above.
  b.Class("TCustomListBox", "TWinControl", "StdCtrls")
      .Declares({"BorderStyle: TBorderStyle", "Columns: Integer", "ExtendedSelect: Boolean",
                 "IntegralHeight: Boolean", "ItemHeight: Integer", "ItemIndex: Integer", "Items: TStrings",
                 "MultiSelect: Boolean", "SelCount: Integer", "Sorted: Boolean", "Style: TListBoxStyle",
                 "TopIndex: Integer", "OnDrawItem: TDrawItemEvent", "OnMeasureItem: TMeasureItemEvent"})
      .Publishes({"TabStop"});

  // New properties are declared and published in one step, as no custom class stands between this
  // one and TWinControl. OnScroll leads to TScrollEvent, whose signature in turn names
  // TScrollCode.
  b.Class("TScrollBar", "TWinControl", "StdCtrls")
      .Publishes({"Ctl3D", "DragCursor", "DragMode", "Enabled", "Kind: TScrollBarKind",
                  "LargeChange: TScrollBarInc", "Max: Integer", "Min: Integer", "ParentCtl3D", "ParentShowHint",
                  "PopupMenu", "Position: Integer", "ShowHint", "SmallChange: TScrollBarInc", "TabOrder",
                  "TabStop", "Visible", "OnChange: TNotifyEvent", "OnDragDrop", "OnDragOver", "OnEndDrag",
                  "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnScroll: TScrollEvent",
                  "OnStartDrag"});
}

}  // namespace

// Names are resolved when the block is built, so the three calls could change places without
// breaking a reference. The records are laid out in declaration order, though, so their positions
// in the block would move.
void DeclareStdCtrlsUnit(TypeInfoBuilder& b) {
  DeclareChoicesAndEvents(b);
  DeclareTextControls(b);
  DeclareButtonsAndLists(b);
}
