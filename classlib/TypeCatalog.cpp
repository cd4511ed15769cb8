// SPDX-License-Identifier: MIT
#include "TypeCatalog.h"

#include "ClassLibrary.h"
#include "TextRules.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Registration order. The types without a record are registered all the same.
constexpr std::array<std::string_view, 194> kCatalogNames = {
    "Boolean", "Byte", "Cardinal", "Char", "EMPNotify", "EMPPostNotify", "Exception", "Integer",
    "Longint", "string", "TAlign", "TAlignment", "TApplication", "TBevel", "TBevelShape",
    "TBevelStyle", "TBitmap", "TBits", "TBorderIcons", "TBorderStyle", "TBrush", "TBrushStyle",
    "TButton", "TButtonControl", "TButtonSet", "TCanvas", "TCaption", "TClipboard", "TCloseAction",
    "TCloseEvent", "TCloseQueryEvent", "TCollection", "TCollectionItem", "TColor", "TCommonDialog",
    "TComponent", "TComponentEditor", "TComponentName", "TControl", "TControlScrollBar", "TCursor",
    "TCustomCheckBox", "TCustomComboBox", "TCustomControl", "TCustomEdit", "TCustomGrid",
    "TCustomGroupBox", "TCustomImageList", "TCustomLabel", "TCustomListBox", "TCustomMaskEdit",
    "TCustomMemo", "TCustomMemoryStream", "TCustomOutline", "TCustomPanel", "TCustomRadioGroup",
    "TCustomRichEdit", "TDragDropEvent", "TDragMode", "TDragObject", "TDragOverEvent",
    "TDragState", "TDrawCellEvent", "TDrawGrid", "TDrawingStyle", "TDrawTabEvent", "TEndDragEvent",
    "TFDApplyEvent", "TFiler", "TFileStream", "TFindDialog", "TFindOptions", "TFont",
    "TFontDialog", "TFontDialogDevice", "TFontDialogOptions", "TFontName", "TFontPitch",
    "TFontStyles", "TForm", "TFormBorderStyle", "TFormStyle", "TGetEditEvent", "TGraphic",
    "TGraphicControl", "TGraphicsObject", "TGridDrawState", "TGridOptions", "THandleStream",
    "THeader", "THeaderSection", "THeaderSectionStyle", "THelpContext", "THintWindow", "TIcon",
    "TImage", "TImageList", "TImageType", "TInplaceEdit", "TKeyEvent", "TKeyPressEvent", "TLabel",
    "TLeftRight", "TList", "TListColumn", "TMainMenu", "TMeasureTabEvent", "TMediaPlayer", "TMemo",
    "TMemoryStream", "TMemoStrings", "TMenu", "TMenuBreak", "TMenuItem", "TMessageForm",
    "TMetafile", "TModalResult", "TMouseButton", "TMouseEvent", "TMouseMoveEvent", "TMovedEvent",
    "TMPBtnType", "TMPDeviceTypes", "TNotebook", "TNotifyEvent", "TObject", "TPaintBox", "TPen",
    "TPenMode", "TPenStyle", "TPersistent", "TPicture", "TPopupAlignment", "TPopupList",
    "TPopupMenu", "TPosition", "TPrintScale", "TPropertyEditor", "TRadioButton", "TRadioGroup",
    "TReader", "TRect", "TReplaceDialog", "TResourceStream", "TRichEdit", "TRichEditProtectChange",
    "TRichEditResizeEvent", "TRichEditSaveClipboard", "TScrollBar", "TScrollBarInc",
    "TScrollBarKind", "TScrollBox", "TScrollCode", "TScroller", "TScrollEvent",
    "TScrollingWinControl", "TScrollStyle", "TSectionEvent", "TSelectCellEvent", "TSetEditEvent",
    "TShape", "TShapeType", "TShiftState", "TShortCut", "TStartDragEvent", "TStatusPanel",
    "TStatusPanelBevel", "TStatusPanelStyle", "TStream", "TStringGrid", "TStringList", "TStrings",
    "TTabChangeEvent", "TTabList", "TTabOrder", "TTabSet", "TTabStyle", "TThread", "TTimer",
    "TTreeNode", "TTreeNodes", "TWidth", "TWinControl", "TWindowState", "TWriter", "Word",
    "TPrintDialog", "TPrinterSetupDialog", "TSaveDialog", "TPrintDialogOptions", "TPrintRange",
    "TFileEditStyle", "TOpenOptions", "TOpenDialog",
};

// Names in this list go into the catalog with a null record instead of raising an error. Their
// order does not matter, but the array size must grow with the list, or the code will not compile.
constexpr std::array<std::string_view, 4> kWithoutRecord = {"TMemoStrings", "TMessageForm", "TPopupList", "TRect"};

}  // namespace

// Builds the catalog on the first call and returns the same vector from then on, in the order of
// kCatalogNames. The static is initialized once even if several threads call at the same time. If
// the building throws, the static stays unset and the next call tries again.
const std::vector<CatalogEntry>& TypeCatalog() {
  static const std::vector<CatalogEntry> entries = [] {
    std::vector<CatalogEntry> result;
    result.reserve(kCatalogNames.size());
    for (std::string_view name : kCatalogNames) {
      // For "TRect" the search finds a match, so hasRecord is false and TypeInfoOf is not called.
      // For "TFont" it reaches the end, so a record is required.
      const bool hasRecord = std::find(kWithoutRecord.begin(), kWithoutRecord.end(), name) == kWithoutRecord.end();
      const TypeInfoRecord* record = hasRecord ? TypeInfoOf(name) : nullptr;
      // Testing hasRecord as well keeps the intended nulls from throwing. A name misspelt here or
      // missing from the unit declarations thus stops the build of the whole catalog instead of
      // leaving a silent gap.
      if (hasRecord && record == nullptr)
        throw TypeInfoError("the catalog lists " + std::string(name) + ", which has no type-information record");
      result.push_back({name, record});
    }
    return result;
  }();
  // Callers get a reference to the shared vector, which lives until the program ends.
  return entries;
}

// Makes a new vector on each call, holding copies of the entries, so a caller may change it
// without touching the catalog.
std::vector<CatalogEntry> SortedCatalog() {
  // Registered one by one as the type list registers them, so both get the same order.
  std::vector<CatalogEntry> sorted;
  for (const CatalogEntry& entry : TypeCatalog()) {
    // Entries without a record are dropped here, so the sorted list can be shorter than the
    // catalog and its entries have a non-null Record.
    if (entry.Record == nullptr) continue;
    // The lambda reads names from the part sorted so far, and the search must finish before the
    // insertion below shifts the indexes. On the first pass the size is 0, so there is nothing to
    // compare with.
    const std::size_t place =
        TypeListPlace(sorted.size(), entry.Name, [&sorted](std::size_t i) { return sorted[i].Name; });
    // The place must lie between 0 and the current size, where the size itself means appending.
    // The cast is there because iterator offsets are signed. Later entries move up by one, which
    // is cheap enough for a few hundred names.
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(place), entry);
  }
  return sorted;
}
