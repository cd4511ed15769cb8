/*
 * Registers the standard controls: first the enumerations and events, then the labels, edits,
 * combo boxes, buttons and list boxes that use them. Each TCustom class declares typed properties
 * without publishing them, TCustomEdit's TabStop being the exception, and descendants inherit the
 * lists. Units such as ComCtrls and ExtCtrls extend classes from here, so a change to a list also
 * reaches TRichEdit or TRadioGroup.
 */
#include "ClassLibraryUnits.h"

void DeclareStdCtrlsUnit(TypeInfoBuilder& b) {
  // Order matters in an enumeration, since ordinals follow position: ssNone is 0 and ssBoth is 3.
  b.Enumeration("TScrollStyle", "(ssNone, ssHorizontal, ssVertical, ssBoth)");
  b.Enumeration("TScrollCode",
                "(scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)");
  b.Enumeration("TEditCharCase", "(ecNormal, ecUpperCase, ecLowerCase)");
  b.Enumeration("TCheckBoxState", "(cbUnchecked, cbChecked, cbGrayed)");
  b.Enumeration("TComboBoxStyle",
                "(csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)");
  b.Enumeration("TListBoxStyle", "(lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)");
  // ScrollPos is a var parameter, so the handler can correct the position before the caller uses
  // it.
  b.Method("TScrollEvent",
           "procedure(Sender: TObject; ScrollCode: TScrollCode; var ScrollPos: Integer) of object");
  b.Method("TDrawItemEvent",
           "procedure(Control: TWinControl; Index: Integer; Rect: TRect; State: TOwnerDrawState) of object");
  // Shared by combo boxes and list boxes; the handler returns the item's height through Height.
  b.Method("TMeasureItemEvent", "procedure(Control: TWinControl; Index: Integer; var Height: Integer) of object");

  b.Class("TCustomGroupBox", "TCustomControl", "StdCtrls");

  b.Class("TCustomLabel", "TGraphicControl", "StdCtrls")
      .Declares({"Alignment: TAlignment", "AutoSize: Boolean", "FocusControl: TWinControl",
                 "ShowAccelChar: Boolean", "Transparent: Boolean", "WordWrap: Boolean"});
  b.Class("TLabel", "TCustomLabel", "StdCtrls");

  // TabStop is published without a type because it is an inherited property, not one of those
  // declared here.
  b.Class("TCustomEdit", "TWinControl", "StdCtrls")
      .Declares({"AutoSelect: Boolean", "AutoSize: Boolean", "BorderStyle: TBorderStyle",
                 "CharCase: TEditCharCase", "HideSelection: Boolean", "MaxLength: Integer",
                 "Modified: Boolean", "OEMConvert: Boolean", "PasswordChar: Char", "ReadOnly: Boolean",
                 "SelLength: Integer", "SelStart: Integer", "SelText: string", "OnChange: TNotifyEvent"})
      .Publishes({"TabStop"});
  // Lists only what a memo adds; MaxLength, ReadOnly, OnChange and the rest come from TCustomEdit
  // and need no second entry.
  b.Class("TCustomMemo", "TCustomEdit", "StdCtrls")
      .Declares({"Alignment: TAlignment", "Lines: TStrings", "ScrollBars: TScrollStyle",
                 "WantReturns: Boolean", "WantTabs: Boolean", "WordWrap: Boolean"});
  b.Class("TMemo", "TCustomMemo", "StdCtrls");

  // Descends from TWinControl, not TCustomEdit, so the selection properties, MaxLength and
  // OnChange have to be declared again.
  b.Class("TCustomComboBox", "TWinControl", "StdCtrls")
      .Declares({"DropDownCount: Integer", "ItemHeight: Integer", "ItemIndex: Integer", "Items: TStrings",
                 "MaxLength: Integer", "SelLength: Integer", "SelStart: Integer", "SelText: string",
                 "Sorted: Boolean", "Style: TComboBoxStyle", "OnChange: TNotifyEvent",
                 "OnDrawItem: TDrawItemEvent", "OnDropDown: TNotifyEvent", "OnMeasureItem: TMeasureItemEvent"});

  b.Class("TButtonControl", "TWinControl", "StdCtrls");
  b.Class("TButton", "TButtonControl", "StdCtrls");
  // Alignment is a TLeftRight here, so taCenter is ruled out, unlike for labels and memos.
  // TRadioButton is a sibling, not a descendant, and inherits none of these properties.
  b.Class("TCustomCheckBox", "TButtonControl", "StdCtrls")
      .Declares({"Alignment: TLeftRight", "AllowGrayed: Boolean", "Checked: Boolean", "State: TCheckBoxState"});
  b.Class("TRadioButton", "TButtonControl", "StdCtrls");

  // Style has the same name as in the combo box but its own enumeration, so the two sets of values
  // must not be mixed.
  b.Class("TCustomListBox", "TWinControl", "StdCtrls")
      .Declares({"BorderStyle: TBorderStyle", "Columns: Integer", "ExtendedSelect: Boolean",
                 "IntegralHeight: Boolean", "ItemHeight: Integer", "ItemIndex: Integer", "Items: TStrings",
                 "MultiSelect: Boolean", "SelCount: Integer", "Sorted: Boolean", "Style: TListBoxStyle",
                 "TopIndex: Integer", "OnDrawItem: TDrawItemEvent", "OnMeasureItem: TMeasureItemEvent"});

  b.Class("TScrollBar", "TWinControl", "StdCtrls");
}
