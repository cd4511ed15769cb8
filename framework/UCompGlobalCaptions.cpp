// SPDX-License-Identifier: MIT
// CTextStorage, the caption store of unit UCompGlobal.
#include "UCompGlobal.h"

#include "InOutError.h"

#include <string>

CTextStorage::CTextStorage() {
  if (IOC != nullptr) IOC->Subscribe(*this, {tgMsgSetupDirChanged});
}

CTextStorage::~CTextStorage() {
  if (IOC != nullptr) IOC->Unsubscribe(*this, {tgMsgSetupDirChanged});
}

void CTextStorage::Clear() { Count = 0; }

bool CTextStorage::IsAvailable(bool forSave) {
  if (Globals == nullptr) return false;
  if (forSave) return DirectoryExists(Globals->AbsoluteSetupDir());
  // No caption file lies in a directory that cannot be named.
  const auto directory = Globals->FittingAbsoluteSetupDir();
  return directory && !FileName.empty() && OS().FileExists(*directory + FileName);
}

void CTextStorage::Load() {
  RefuseNulByte("the caption file name", FileName);
  Clear();
  if (IsAvailable(false)) {
    const std::string path = Globals->AbsoluteSetupDir() + FileName;
    auto file = OS().OpenRecordFile(path, CaptionRecordSize);  // closed on the way out of a failure
    while (!file->Eof()) {
      if (Count == MaxCaptions)
        throw EInOutError(path, "holds more records than the caption store can hold (" + std::to_string(MaxCaptions) + ")");
      file->Read(&Captions[Count]);
      ++Count;
    }
    file->Close();
  }
  BroadcastNotice(tgMsgTextChanged);
}

void CTextStorage::Save() {
  RefuseNulByte("the caption file name", FileName);
  if (!IsAvailable(true)) return;
  const std::string directory = Globals->AbsoluteSetupDir();
  // The second name serves when the first is the caption file itself under another name.
  ReplaceFile(directory + FileName, directory + TemporaryCaptionFileName, directory + AlternateTemporaryCaptionFileName,
              CaptionRecordSize, [this](TRecordFile& file) {
                for (std::int32_t i = 0; i < Count; ++i) file.Write(&Captions[i]);
              });
}

void CTextStorage::Commit() {
  Save();
  BroadcastNotice(tgMsgTextChanged);
}

void CTextStorage::SetFileName(std::string_view name) {
  RefuseNulByte("the caption file name", name);
  FileName = std::string(name);
  Load();
}

void CTextStorage::SetupDirChanged(CMessage&) { Load(); }
