// CTextStorage, the caption store of unit UCompGlobal.
#include "UCompGlobal.h"

#include "InOutError.h"

#include <string>

namespace {

// Whether two paths name the same file, by their text as the machine resolves it.
bool SameFile(const std::string& a, const std::string& b) {
  const TPathStyle& style = OS().PathStyle();
  auto fold = [&](std::string path) {
    if (auto full = OS().FullPath(path)) path = *full;
    return style.FoldsCase ? LowerAscii(std::move(path)) : path;
  };
  return fold(a) == fold(b);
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
  if (!IsAvailable(true)) return;
  const std::string directory = Globals->AbsoluteSetupDir();
  const std::string captionPath = directory + FileName;
  std::string temporaryPath = directory + TemporaryCaptionFileName;
  if (SameFile(captionPath, temporaryPath)) temporaryPath = directory + AlternateTemporaryCaptionFileName;

  {
    auto file = OS().CreateRecordFile(temporaryPath, CaptionRecordSize);
    try {
      for (std::int32_t i = 0; i < Count; ++i) file->Write(&Captions[i]);
      file->Flush();
      file->Close();
    } catch (...) {
      file.reset();
      OS().RemoveFile(temporaryPath);  // incomplete; the caption file is still the old one
      throw;
    }
  }
  // The one step that replaces the old contents. On failure the new ones stay in the
  // temporary file.
  OS().RenameFile(temporaryPath, captionPath);
}

void CTextStorage::Commit() {
  Save();
  BroadcastNotice(tgMsgTextChanged);
}

void CTextStorage::SetFileName(std::string_view name) {
  FileName = std::string(name);
  Load();
}

void CTextStorage::SetupDirChanged(CMessage&) { Load(); }
