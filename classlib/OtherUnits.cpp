// SPDX-License-Identifier: MIT
#include "ClassLibraryUnits.h"

namespace {

// The parent TCustomGrid is registered by DeclareGridsUnit and must keep the same spelling there.
void DeclareOutlineUnit(TypeInfoBuilder& b) {
  b.Class("TCustomOutline", "TCustomGrid", "Outline");
}

// Registered without properties of its own; the grid unit's TInplaceEdit names this class as its
// parent.
void DeclareMaskUnit(TypeInfoBuilder& b) {
  b.Class("TCustomMaskEdit", "TCustomEdit", "Mask");
}

void DeclareMPlayerUnit(TypeInfoBuilder& b) {
  b.Enumeration("TMPBtnType", "(btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject)");
  // The nine buttons take bits 0 to 8, so the set needs more than one byte: [btPlay, btStop] is 1
  // + 4 = 5, and btEject alone is 256.
  b.Set("TButtonSet", "TMPBtnType");
  b.Enumeration("TMPDeviceTypes",
                "(dtAutoSelect, dtAVIVideo, dtCDAudio, dtDAT, dtDigitalVideo, dtMMMovie, dtOther, dtOverlay, "
                "dtScanner, dtSequencer, dtVCR, dtVideodisc, dtWaveAudio)");
  // DoDefault is var so that a handler can tell the player whether to carry out the button's own
  // action. The post event has no such parameter because the action is over by then.
  b.Method("EMPNotify", "procedure(Sender: TObject; Button: TMPBtnType; var DoDefault: Boolean) of object");
  b.Method("EMPPostNotify", "procedure(Sender: TObject; Button: TMPBtnType) of object");

  // OnClick is declared anew with the button that was pressed, so it is a property of its own.
  b.Class("TMediaPlayer", "TCustomControl", "MPlayer")
      .Publishes({"ColoredButtons: TButtonSet", "Enabled", "EnabledButtons: TButtonSet",
                  "VisibleButtons: TButtonSet", "AutoEnable: Boolean", "AutoOpen: Boolean",
                  "AutoRewind: Boolean", "DeviceType: TMPDeviceTypes", "Display: TWinControl",
                  "FileName: string", "Shareable: Boolean", "Visible", "ParentShowHint", "ShowHint",
                  "PopupMenu", "TabOrder", "TabStop", "OnClick: EMPNotify", "OnEnter", "OnExit",
                  "OnNotify: TNotifyEvent", "OnPostClick: EMPPostNotify"});
}

void DeclareClipbrdUnit(TypeInfoBuilder& b) {
  b.Class("TClipboard", "TPersistent", "Clipbrd");
}

void DeclareDsgnIntfUnit(TypeInfoBuilder& b) {
  b.Class("TComponentEditor", "TObject", "DsgnIntf");
  b.Class("TPropertyEditor", "TObject", "DsgnIntf");
}

}  // namespace

// Gathers the units that have too few types for a file of their own. The helpers are local to this
// file, so a new one has no effect until it is called here.
void DeclareOtherUnits(TypeInfoBuilder& b) {
  DeclareOutlineUnit(b);
  DeclareMaskUnit(b);
  DeclareMPlayerUnit(b);
  DeclareClipbrdUnit(b);
  DeclareDsgnIntfUnit(b);
}
