// CTextStorage, the caption store of unit UCompGlobal.
#include "UCompGlobal.h"

#include "InOutError.h"

#include <string>

namespace {

// Whether two paths name one existing file, however each is spelled (links, dot components,
// case).
bool SameFile(const std::string& a, const std::string& b) {
  const auto identity = OS().FileIdentity(a);
  return identity && identity == OS().FileIdentity(b);
}

}  // namespace

CTextStorage::CTextStorage() {
  if (IOC != nullptr) IOC->Subscribe(*this, {tgMsgSetupDirChanged});
}

CTextStorage::~CTextStorage() {
  if (IOC != nullptr) IOC->Unsubscribe(*this, {tgMsgSetupDirChanged});
}

void CTextStorage::Clear() { Count = 0; }

bool CTextStorage::IsAvailable(bool forSave) {
  if (Globals == nullptr) return false;
  const std::string directory = Globals->AbsoluteSetupDir();
  if (forSave) return DirectoryExists(directory);
  return !FileName.empty() && OS().FileExists(directory + FileName);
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
  const std::string captionPath = directory + FileName;
  std::string temporaryPath = directory + TemporaryCaptionFileName;
  // Removing the temporary name must never take the caption file with it.
  if (SameFile(captionPath, temporaryPath)) temporaryPath = directory + AlternateTemporaryCaptionFileName;
  ReplaceFile(captionPath, temporaryPath, CaptionRecordSize, [this](TRecordFile& file) {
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
