// SPDX-License-Identifier: MIT
// CAppGlobals and the framework's start-up and shut-down, of unit UCompGlobal.
#include "UCompGlobal.h"

#include "EndOfRun.h"
#include "InOutError.h"
#include "Notices.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// Keeps the framework's settings in these variables and creates and destroys the objects behind
// Globals, IOC and TextStorage. CAppGlobals holds no setting itself: its getters and setters work
// on the variables and on the caption store, and some setters broadcast a notice after the change.
// The property table offers the same getters and setters as text, while TGlobalsState copies
// variables and captions so they can be put back. FrameworkStartup must run before the three
// pointers are used, and FrameworkShutdown deletes in the reverse order of creation.
CAppGlobals* Globals = nullptr;
CIOC* IOC = nullptr;
CTextStorage* TextStorage = nullptr;
std::string SetupDirValue;
bool SetupDirStored = false;
std::string ClientValue;
CLanguage LanguageValue = tgLanguageEnglish;
std::string MenuFileValue = "menu.???";

void BroadcastNotice(std::uint16_t msgNo) {
  // Without a hub, before start-up or once shut-down has taken IOC out, a notice is dropped
  // silently, so setters work then too.
  if (IOC == nullptr) return;
  CMessage message;
  IOC->Broadcast(msgNo, message);
}

namespace {

// The position of a name must equal the value of its CLanguage enumerator: the Language property
// indexes this array with the value, and LanguageNamed casts the index back.
constexpr const char* kLanguageNames[] = {"tgLanguageEnglish", "tgLanguageSpanish", "tgLanguageFrench"};

// The match is exact, case included. The Language property's check calls this for its exception
// alone and drops the result.
CLanguage LanguageNamed(std::string_view name) {
  for (std::uint8_t i = 0; i < std::size(kLanguageNames); ++i)
    if (name == kLanguageNames[i]) return static_cast<CLanguage>(i);
  throw std::invalid_argument("no language is called \"" + std::string(name) + "\"");
}

void RefuseUnfitSetupDir(std::string_view value);

// The casts are unchecked, so the rows below may only be applied to a CAppGlobals.
const CAppGlobals& AsGlobals(const TPersistent& object) { return static_cast<const CAppGlobals&>(object); }
CAppGlobals& AsGlobals(TPersistent& object) { return static_cast<CAppGlobals&>(object); }

// A row holds the name, reader, writer, an optional stored test and a check that throws without
// changing anything. SetupDir needs the test because its reader also returns the computed default.
// A passed check does not promise a successful write: the CaptionFile writer loads the file and
// can raise an I/O error.
const TPublishedProperty kPublishedProperties[] = {
    {"Client", [](const TPersistent& o) { return AsGlobals(o).Client(); },
     [](TPersistent& o, std::string_view v) { AsGlobals(o).SetClient(v); }, nullptr,
     [](std::string_view v) { RefuseNulByte("Client", v); }},
    {"CaptionFile", [](const TPersistent& o) { return AsGlobals(o).CaptionFile(); },
     [](TPersistent& o, std::string_view v) { AsGlobals(o).SetCaptionFile(v); }, nullptr,
     [](std::string_view v) { RefuseNulByte("CaptionFile", v); }},
    {"Language", [](const TPersistent& o) { return std::string(kLanguageNames[AsGlobals(o).Language()]); },
     [](TPersistent& o, std::string_view v) { AsGlobals(o).SetLanguage(LanguageNamed(v)); }, nullptr,
     [](std::string_view v) { LanguageNamed(v); }},
    {"MenuFile", [](const TPersistent& o) { return AsGlobals(o).MenuFile(); },
     [](TPersistent& o, std::string_view v) { AsGlobals(o).SetMenuFile(v); }, nullptr,
     [](std::string_view v) { RefuseNulByte("MenuFile", v); }},
    {"SetupDir", [](const TPersistent& o) { return AsGlobals(o).SetupDir(); },
     [](TPersistent& o, std::string_view v) { AsGlobals(o).SetSetupDir(v); },
     [](const TPersistent&) { return SetupDirStored; }, [](std::string_view v) { RefuseUnfitSetupDir(v); }},
};

// Cut to a short string, a longer directory would name another one: a parent, or a sibling
// whose name its own begins with.
void RefuseUnfitSetupDir(std::string_view value) {
  RefuseNulByte("SetupDir", value);
  if (value.size() > kShortStringMax)
    throw std::invalid_argument("SetupDir is longer than " + std::to_string(kShortStringMax) + " characters");
}

// The settings and the caption table as they stand, put back by Restore without a reload.
class TGlobalsState final : public TPersistentState {
 public:
  TGlobalsState()
      : setupDir_(SetupDirValue), setupDirStored_(SetupDirStored), client_(ClientValue), language_(LanguageValue),
        menuFile_(MenuFileValue) {
    // With no caption store the file name and captions stay empty.
    if (TextStorage == nullptr) return;
    captionFile_ = TextStorage->FileName;
    // Only the first Count records are in use, so only those are copied.
    captions_.assign(TextStorage->Captions, TextStorage->Captions + TextStorage->Count);
  }

  // Tells the subscribers of tgMsgTextChanged, who may have heard of texts that are gone again.
  void Restore() override {
    // The variables are written directly, because the setters have side effects: SetClient may
    // recompute the setup directory, SetCaptionFile would load the file again, and notices would
    // go out halfway through.
    SetupDirValue = setupDir_;
    SetupDirStored = setupDirStored_;
    ClientValue = client_;
    LanguageValue = language_;
    MenuFileValue = menuFile_;
    if (TextStorage != nullptr) {
      TextStorage->FileName = captionFile_;
      TextStorage->Count = static_cast<std::int32_t>(captions_.size());
      std::copy(captions_.begin(), captions_.end(), TextStorage->Captions);
    }
    BroadcastNotice(tgMsgTextChanged);
  }

 private:
  std::string setupDir_;
  // Needed beside the text, since SetupDirValue can be non-empty while the directory counts as
  // computed, as SetClient leaves it.
  bool setupDirStored_;
  std::string client_;
  CLanguage language_;
  std::string menuFile_;
  std::string captionFile_;
  std::vector<CCaptionRecord> captions_;
};

}  // namespace

// A text of 300 characters keeps its first 255; a shorter one comes back whole, because substr
// clamps the length.
std::string ShortString(std::string_view text) { return std::string(text.substr(0, kShortStringMax)); }

// Setters call this before they store, so a refused value leaves the old one in place.
void RefuseNulByte(std::string_view what, std::string_view value) {
  if (value.find('\0') != std::string_view::npos)
    throw std::invalid_argument(std::string(what) + " must not hold a NUL byte");
}

CAppGlobals::CAppGlobals() {
  if (Globals != nullptr) ShowMessage("Only one Globals object is valid.  Please delete.");
}

CAppGlobals::~CAppGlobals() {
  // A surplus instance must not clear the pointer to the valid one.
  if (Globals == this) Globals = nullptr;
}

std::string CAppGlobals::Client() const { return ClientValue; }

void CAppGlobals::SetClient(std::string_view value) {
  RefuseNulByte("Client", value);
  ClientValue = ShortString(value);
  // An explicit directory does not depend on the client; only the computed one has to follow it.
  if (SetupDirStored) return;
  const std::string computed = DefaultSetupDir();
  if (computed.size() > kShortStringMax) {
    // No setting can hold it, so it stays computed; the caption store finds no file there.
    BroadcastNotice(tgMsgSetupDirChanged);
    return;
  }
  // The default is written like an explicit value (which sets SetupDirStored) and then marked
  // computed again; a failure of the broadcast leaves it marked explicit.
  SetSetupDir(computed);
  SetupDirStored = false;
}

std::string CAppGlobals::CaptionFile() const { return TextStorage != nullptr ? ShortString(TextStorage->FileName) : std::string(); }

void CAppGlobals::SetCaptionFile(std::string_view value) {
  RefuseNulByte("CaptionFile", value);
  // Without a caption store the value is dropped, not kept for later.
  if (TextStorage != nullptr) TextStorage->SetFileName(ShortString(value));
}

CLanguage CAppGlobals::Language() const { return LanguageValue; }

void CAppGlobals::SetLanguage(CLanguage value) {
  // Setting the current language again sends no notice, whereas SetSetupDir broadcasts even for an
  // unchanged value.
  if (value == LanguageValue) return;
  LanguageValue = value;
  BroadcastNotice(tgMsgTextChanged);
}

std::string CAppGlobals::MenuFile() const { return MenuFileValue; }

void CAppGlobals::SetMenuFile(std::string_view value) {
  RefuseNulByte("MenuFile", value);
  MenuFileValue = ShortString(value);
}

// The default is computed afresh on each call and cut if too long; FittingAbsoluteSetupDir reports
// that case instead.
std::string CAppGlobals::SetupDir() const { return SetupDirStored ? SetupDirValue : ShortString(DefaultSetupDir()); }

void CAppGlobals::SetSetupDir(std::string_view value) {
  RefuseUnfitSetupDir(value);
  SetupDirValue = ShortString(value);
  // An empty value is the way back to the computed default.
  SetupDirStored = !SetupDirValue.empty();
  BroadcastNotice(tgMsgSetupDirChanged);
}

std::optional<std::string> CAppGlobals::FittingAbsoluteSetupDir() const {
  const std::string relative = SetupDirStored ? SetupDirValue : DefaultSetupDir();
  // The limit applies twice, since a relative path that fits can grow past it once the program
  // directory is put in front.
  if (relative.size() > kShortStringMax) return std::nullopt;
  std::string absolute = AbsolutePath(relative, ProgramDirectory());
  if (absolute.size() > kShortStringMax) return std::nullopt;
  return absolute;
}

std::string CAppGlobals::AbsoluteSetupDir() const {
  if (auto directory = FittingAbsoluteSetupDir()) return *directory;
  // The path is built again, uncut, because the empty optional carries nothing to name in the
  // error.
  throw EInOutError(AbsolutePath(SetupDirStored ? SetupDirValue : DefaultSetupDir(), ProgramDirectory()),
                    "the setup directory is longer than " + std::to_string(kShortStringMax) + " characters");
}

std::span<const TPublishedProperty> CAppGlobals::PublishedProperties() const { return kPublishedProperties; }

std::unique_ptr<TPersistentState> CAppGlobals::SavedState() const { return std::make_unique<TGlobalsState>(); }

std::string DefaultSetupDir() {
  const char separator = OS().PathStyle().Separator;
  const std::string programDirectory = ProgramDirectory();
  std::string directory = programDirectory;
  // With program directory /opt/app/bin/ and client Acme the directory becomes /opt/app/Acme/ and
  // the result ../Acme/; with no client the result is ./ instead.
  if (!ClientValue.empty()) {
    // The parent of the program directory; at the root the root itself.
    if (auto parent = OS().FullPath(directory + ".." + separator)) directory = *parent;
    if (directory.empty() || directory.back() != separator) directory += separator;
    directory += ClientValue;
    directory += separator;
  }
  return RelativePath(directory, programDirectory);
}

void FrameworkStartup() {
  // Registered before the first object exists, so a start that fails halfway can still be cleaned
  // up; deleting a null pointer does nothing.
  AtEndOfRun(FrameworkShutdown);
  IOC = new CIOC();
  // The settings live outside the objects, so a new start has to reset them itself.
  SetupDirValue.clear();
  SetupDirStored = false;
  ClientValue.clear();
  LanguageValue = tgLanguageEnglish;
  MenuFileValue = "menu.???";
  Globals = new CAppGlobals();
  TextStorage = new CTextStorage();
}

void FrameworkShutdown() {
  // Each object is taken out of its variable before it goes, so nobody reaches a dying one.
  delete std::exchange(TextStorage, nullptr);
  delete std::exchange(Globals, nullptr);
  // IOC goes last, so the hub still exists while the other two are destroyed.
  delete std::exchange(IOC, nullptr);
}
