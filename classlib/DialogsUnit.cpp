// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

// Registers the common dialog components with the builder passed in: their option enumerations and
// sets, one event type, and the dialog classes with their published properties. Types and parents
// are given as text, so spelling alone ties an entry such as "Options: TOpenOptions" to the set
// declared above it. An element enumeration comes before its set, and a base dialog before its
// descendants. A dialog's published list holds just what it adds to its parent.
void DeclareDialogsUnit(TypeInfoBuilder& b) {
  // Ordinals count from 0 in the listed order, so ofReadOnly is 0 and ofNoDereferenceLinks is 17.
  // A name inserted in the middle would shift the bits of the later options in TOpenOptions.
  b.Enumeration("TOpenOption",
                "(ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, "
                "ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, "
                "ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, "
                "ofOldStyleDialog, ofNoDereferenceLinks)");
  b.Set("TOpenOptions", "TOpenOption");
  b.Enumeration("TFileEditStyle", "(fsEdit, fsComboBox)");

  // The sixteen names take ordinals 0 to 15, so TFontDialogOptions just fits in sixteen bits and
  // one more name would outgrow them.
  b.Enumeration("TFontDialogOption",
                "(fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, "
                "fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, "
                "fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton)");
  b.Set("TFontDialogOptions", "TFontDialogOption");
  b.Enumeration("TFontDialogDevice", "(fdScreen, fdPrinter, fdBoth)");
  b.Method("TFDApplyEvent", "procedure(Sender: TObject; Wnd: HWND) of object");

  b.Enumeration("TPrintRange", "(prAllPages, prSelection, prPageNums)");
  b.Enumeration("TPrintDialogOption",
                "(poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)");
  b.Set("TPrintDialogOptions", "TPrintDialogOption");

  b.Enumeration("TFindOption",
                "(frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase, "
                "frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, "
                "frWholeWord, frShowHelp)");
  b.Set("TFindOptions", "TFindOption");

  b.Class("TCommonDialog", "TComponent", "Dialogs")
      .Publishes({"Ctl3D: Boolean", "HelpContext: THelpContext"});

  // TFileName is a plain alias of string, so FileName names string's record.
  b.Class("TOpenDialog", "TCommonDialog", "Dialogs")
      .Publishes({"DefaultExt: string", "FileEditStyle: TFileEditStyle", "FileName: string", "Filter: string",
                  "FilterIndex: Integer", "HistoryList: TStrings", "InitialDir: string",
                  "Options: TOpenOptions", "Title: string"});
  // Publishes nothing of its own: FileName, Filter, Options and the rest come from TOpenDialog.
  b.Class("TSaveDialog", "TOpenDialog", "Dialogs");

  b.Class("TFontDialog", "TCommonDialog", "Dialogs")
      .Publishes({"Font: TFont", "Device: TFontDialogDevice", "MinFontSize: Integer", "MaxFontSize: Integer",
                  "Options: TFontDialogOptions", "OnApply: TFDApplyEvent"});

  b.Class("TPrinterSetupDialog", "TCommonDialog", "Dialogs");
  b.Class("TPrintDialog", "TCommonDialog", "Dialogs")
      .Publishes({"Collate: Boolean", "Copies: Integer", "FromPage: Integer", "MinPage: Integer",
                  "MaxPage: Integer", "Options: TPrintDialogOptions", "PrintToFile: Boolean",
                  "PrintRange: TPrintRange", "ToPage: Integer"});

  // The dialog's position (Left, Top, Position) is public: it is set at run time only.
  b.Class("TFindDialog", "TCommonDialog", "Dialogs")
      .Publishes({"FindText: string", "Options: TFindOptions", "OnFind: TNotifyEvent"});
  // FindText, Options and OnFind come from TFindDialog, so a replace dialog has both OnFind and
  // OnReplace.
  b.Class("TReplaceDialog", "TFindDialog", "Dialogs")
      .Publishes({"ReplaceText: string", "OnReplace: TNotifyEvent"});
}
