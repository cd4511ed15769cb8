/*
 * Registers the types that describe a form's border, state, placement and closing, then the
 * scrolling window classes and the application. TScrollBox and TForm share TScrollingWinControl,
 * so the two scroll bar properties published there reach both.
 */
#include "ClassLibraryUnits.h"

void DeclareFormsUnit(TypeInfoBuilder& b) {
  // Excludes 0, so a scroll step always moves; the upper bound is the largest signed 16-bit value.
  b.Ordinal("TScrollBarInc", tkInteger, otSWord, 1, 32767);
  b.Enumeration("TScrollBarKind", "(sbHorizontal, sbVertical)");
  b.Enumeration("TFormBorderStyle", "(bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)");
  // Narrows the form borders to ordinals 0 and 1, bsNone and bsSingle. Controls such as edits,
  // list boxes and panels use this type and cannot name bsDialog. Inserting a value between the
  // two bounds would widen the range.
  b.Subrange("TBorderStyle", "TFormBorderStyle", "bsNone", "bsSingle");
  b.Enumeration("TBorderIcon", "(biSystemMenu, biMinimize, biMaximize, biHelp)");
  b.Set("TBorderIcons", "TBorderIcon");
  b.Enumeration("TFormStyle", "(fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)");
  b.Enumeration("TPosition", "(poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter)");
  b.Enumeration("TPrintScale", "(poNone, poProportional, poPrintToFit)");
  b.Enumeration("TWindowState", "(wsNormal, wsMinimized, wsMaximized)");
  b.Enumeration("TCloseAction", "(caNone, caHide, caFree, caMinimize)");
  // The handler picks the outcome through Action, while TCloseQueryEvent below only lets it allow
  // or forbid the closing.
  b.Method("TCloseEvent", "procedure(Sender: TObject; var Action: TCloseAction) of object");
  b.Method("TCloseQueryEvent", "procedure(Sender: TObject; var CanClose: Boolean) of object");

  b.Class("TControlScrollBar", "TPersistent", "Forms");
  b.Class("TScrollingWinControl", "TWinControl", "Forms")
      .Declares({"AutoScroll: Boolean"})
      .Publishes({"HorzScrollBar: TControlScrollBar", "VertScrollBar: TControlScrollBar"});
  b.Class("TScrollBox", "TScrollingWinControl", "Forms");
  b.Class("TForm", "TScrollingWinControl", "Forms");

  // The application's settings are public: it is created before any form is streamed.
  b.Class("TApplication", "TComponent", "Forms");
}
