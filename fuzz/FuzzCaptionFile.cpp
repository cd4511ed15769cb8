// SPDX-License-Identifier: MIT
// Loads every input as a caption file. What a load promises: Count stays within 0 to 1000; a
// file of whole records, at most 1000, loads as exactly its bytes and saves back as the same
// bytes; any other file raises an I/O error naming it, after the whole records in front of the
// fault, and sends no notice.
#include "FuzzSetup.h"

#include "InOutError.h"

#include <cstdint>
#include <cstring>

namespace {

// Counts tgMsgTextChanged.
class TNoticeCounter : public TObject {
  OBJECT_CLASS(TNoticeCounter, TObject, HANDLES_MESSAGE(tgMsgTextChanged, TextChanged))
 public:
  int Count = 0;

 private:
  void TextChanged(CMessage&) { ++Count; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::Require;
  const std::string& directory = fuzzing::SetupDirectory();
  static TNoticeCounter* notices = [] {
    auto* counter = new TNoticeCounter();
    IOC->Subscribe(*counter, {tgMsgTextChanged});
    Globals->SetSetupDir(fuzzing::SetupDirectory());
    return counter;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = directory + "captions.cap";
  fuzzing::WriteFile(path, bytes);

  std::memset(TextStorage->Captions, 0xA5, sizeof TextStorage->Captions);
  TextStorage->Count = 7;
  notices->Count = 0;
  bool refused = false;
  try {
    Globals->SetCaptionFile("captions.cap");
  } catch (const EInOutError& error) {
    refused = true;
    Require(error.FileName() == path, "the error names the caption file");
  }

  const std::size_t whole = size / CaptionRecordSize;
  const bool good = size % CaptionRecordSize == 0 && whole <= static_cast<std::size_t>(MaxCaptions);
  Require(TextStorage->Count >= 0 && TextStorage->Count <= MaxCaptions, "Count stays within 0 to 1000");
  Require(refused != good, "exactly the files of whole records, at most 1000, load");
  Require(notices->Count == (good ? 1 : 0), "a load that ends sends one notice, a refused one none");
  const std::size_t expected = good ? whole : std::min<std::size_t>(whole, MaxCaptions);
  Require(static_cast<std::size_t>(TextStorage->Count) == expected, "Count is the number of whole records read");
  const std::size_t loaded = expected * CaptionRecordSize;
  Require(std::memcmp(TextStorage->Captions, data, loaded) == 0, "the records hold the file's bytes");

  if (good) {
    TextStorage->Save();
    Require(fuzzing::ReadFile(path) == bytes, "a loaded file saves back as the same bytes");
    Require(!std::filesystem::exists(directory + TemporaryCaptionFileName), "a save leaves no temporary file");
  }
  return 0;
}
