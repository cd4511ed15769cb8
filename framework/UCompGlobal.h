// SPDX-License-Identifier: MIT
// Unit UCompGlobal: the message broker CIOC, the application globals CAppGlobals, the caption
// store CTextStorage, and the framework's start-up and shut-down.
#pragma once

#include "Message.h"
#include "TObject.h"
#include "Utility.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// ---- Message numbers ----------------------------------------------------------------------

inline constexpr std::uint16_t tgMsgSubscribed = 1024;       // LParam: the subscribed object
inline constexpr std::uint16_t tgMsgUnsubscribed = 1025;     // LParam: the unsubscribed object
inline constexpr std::uint16_t tgMsgTextChanged = 1026;      // the captions may have changed
inline constexpr std::uint16_t tgMsgSetupDirChanged = 1027;  // the setup directory was set

// ---- CIOC ---------------------------------------------------------------------------------

struct CIOCEntry {
  CList Subscribers;  // newest subscription first; the objects are not owned
  std::uint16_t MsgNo;
};

// The message broker: hands a message record, synchronously, to every object subscribed to its
// number, newest subscription first.
//
// A handler may subscribe and unsubscribe objects, also under the number whose broadcast is
// running. A running walk delivers only to subscriptions that were there when it started: a
// subscription made meanwhile goes to the front of the list, ahead of the node that the walk
// visits next, so no walk reaches it, and no handler can make a walk go on for ever. An
// unsubscribed object that the walk has not reached yet gets nothing more; when the removed node
// is the one a running walk visits next, that walk goes on with the node after it. This holds
// for every running walk, nested ones included. Destroying the broker during a broadcast is not
// allowed.
class CIOC : public TObject {
 public:
  CIOC();
  ~CIOC() override;

  CList Entries;  // of CIOCEntry, newest first; an entry lives as long as the broker

  // Adds the subscriber to the list of each number, then broadcasts tgMsgSubscribed.
  void Subscribe(TObject& subscriber, std::span<const std::uint16_t> numbers);
  void Subscribe(TObject& subscriber, std::initializer_list<std::uint16_t> numbers) {
    Subscribe(subscriber, std::span<const std::uint16_t>(numbers.begin(), numbers.size()));
  }
  // Removes the newest subscription of the object to each number, then broadcasts
  // tgMsgUnsubscribed.
  void Unsubscribe(TObject& subscriber, std::span<const std::uint16_t> numbers);
  void Unsubscribe(TObject& subscriber, std::initializer_list<std::uint16_t> numbers) {
    Unsubscribe(subscriber, std::span<const std::uint16_t>(numbers.begin(), numbers.size()));
  }
  // Sets message.Msg and dispatches the record to each subscriber of the number. An exception
  // of a handler ends the broadcast and reaches the caller.
  void Broadcast(std::uint16_t msgNo, CMessage& message);

  // The subscriber list of the number, or null when nobody ever subscribed to it.
  CList* FindSubscribers(std::uint16_t msgNo);
  // A new entry for the number, put first; returns its empty subscriber list.
  CList* AddMessageNo(std::uint16_t msgNo);
  // Moves the cursor, from the node it stands on, to the first node holding `object`; false
  // when it reaches Tail.
  static bool FindSubscriber(const TObject& object, CListNode*& cursor);

 private:
  // A running broadcast: the node it visits next, linked to the broadcast it runs inside.
  struct TRunningWalk {
    CListNode* Next;
    TRunningWalk* Outer;
  };
  TRunningWalk* innermostWalk_ = nullptr;
};

// ---- Unit-level values --------------------------------------------------------------------

class CAppGlobals;
class CTextStorage;

enum CLanguage : std::uint8_t { tgLanguageEnglish = 0, tgLanguageSpanish = 1, tgLanguageFrench = 2 };

extern CAppGlobals* Globals;        // the registered globals object
extern CIOC* IOC;                   // the message broker
extern CTextStorage* TextStorage;   // the caption store
extern std::string SetupDirValue;   // the setup directory as last set through SetupDir
extern bool SetupDirStored;         // SetupDir was set explicitly to a non-empty value
extern std::string ClientValue;
extern CLanguage LanguageValue;
extern std::string MenuFileValue;

// Settings are short strings: a longer value keeps its first kShortStringMax characters.
std::string ShortString(std::string_view text);
// Raises std::invalid_argument when `value` holds a NUL byte: the operating system would take
// only the part before it, a file name other than the one given.
void RefuseNulByte(std::string_view what, std::string_view value);

// A notice without data to every subscriber of `msgNo` through IOC; nothing while there is no broker.
void BroadcastNotice(std::uint16_t msgNo);

// ---- CAppGlobals --------------------------------------------------------------------------

// The framework-wide settings. The values live in the unit, so every object reads and writes
// the same ones; only FrameworkStartup registers an object as Globals.
class CAppGlobals : public TPersistent {
 public:
  // Shows "Only one Globals object is valid.  Please delete." when Globals is registered
  // already, and is constructed all the same.
  CAppGlobals();
  // Clears Globals when it refers to this object.
  ~CAppGlobals() override;

  // The published properties, in this order: Client, CaptionFile, Language, MenuFile, SetupDir.
  // A text setting that holds a NUL byte is refused (std::invalid_argument) and changes nothing.
  std::string Client() const;
  // With no explicit setup directory, the setup directory follows the client.
  void SetClient(std::string_view value);
  // The caption store's FileName.
  std::string CaptionFile() const;
  // Hands the name to the caption store, which reloads.
  void SetCaptionFile(std::string_view value);
  CLanguage Language() const;
  // Broadcasts tgMsgTextChanged when the language changes.
  void SetLanguage(CLanguage value);
  std::string MenuFile() const;
  void SetMenuFile(std::string_view value);
  // The explicit value, or else the computed default, relative to the program directory.
  std::string SetupDir() const;
  // Broadcasts tgMsgSetupDirChanged on every write; an empty value returns to the default. A
  // value longer than a short string holds is refused (std::invalid_argument) and changes nothing.
  void SetSetupDir(std::string_view value);

  // The setup directory as an absolute path; EInOutError when it (or its relative form) is
  // longer than a short string holds, as a cut one would name another directory.
  std::string AbsoluteSetupDir() const;
  // The same, none when it is longer.
  std::optional<std::string> FittingAbsoluteSetupDir() const;

  std::span<const TPublishedProperty> PublishedProperties() const override;
  // The settings and the caption store's name and table; Restore puts them back without a
  // reload and broadcasts tgMsgTextChanged.
  std::unique_ptr<TPersistentState> SavedState() const override;
};

// The computed default setup directory, relative to the program directory: the program
// directory itself, or the client's directory beside it.
std::string DefaultSetupDir();

// Creates IOC, sets the defaults, creates Globals and then TextStorage, and registers
// FrameworkShutdown as an end-of-run procedure.
void FrameworkStartup();
// Frees TextStorage, Globals and IOC, in that order; absent ones are skipped.
void FrameworkShutdown();

// ---- CTextStorage -------------------------------------------------------------------------

inline constexpr std::int32_t MaxCaptions = 1000;
inline constexpr std::size_t CaptionRecordSize = 513;
// The name, in the setup directory, under which a save writes the new file.
inline constexpr const char* TemporaryCaptionFileName = "temp$$$$.cap";
// Used instead when the temporary name already names the caption file itself (the same file,
// however either name is spelled), so that removing it cannot take the captions with it.
inline constexpr const char* AlternateTemporaryCaptionFileName = "temp$$$$.ca$";

// A caption record: the store moves its bytes whole and gives them no meaning.
struct CCaptionRecord {
  std::uint8_t Bytes[CaptionRecordSize];
};
static_assert(sizeof(CCaptionRecord) == CaptionRecordSize);

// The caption store: a table of up to 1000 records loaded from the caption file in the setup
// directory (a headerless run of 513-byte records) and saved back through a temporary file.
class CTextStorage : public TObject {
  OBJECT_CLASS(CTextStorage, TObject,
    HANDLES_MESSAGE(tgMsgSetupDirChanged, SetupDirChanged))

 public:
  // Subscribes to tgMsgSetupDirChanged; loads nothing.
  CTextStorage();
  // Unsubscribes; saves nothing.
  ~CTextStorage() override;

  std::int32_t Count = 0;  // the valid records are Captions[0 .. Count-1]
  CCaptionRecord Captions[MaxCaptions] = {};
  std::string FileName;    // relative to the setup directory

  void Clear();
  // For a save: whether the setup directory exists; a setup directory too long to name
  // raises EInOutError. Otherwise: whether the caption file exists.
  bool IsAvailable(bool forSave);
  // Refills the table from the caption file, then broadcasts tgMsgTextChanged. An I/O error
  // (also a file of more records than the table holds) reaches the caller and nothing is sent.
  void Load();
  // Writes the table to a new temporary file, flushes it to disk and puts it in the place of the
  // caption file in one step (ReplaceFile). A failure raises EInOutError and leaves the caption
  // file as it was; so does another save of the same setup directory that is still running.
  void Save();
  // Save, then a broadcast of tgMsgTextChanged.
  virtual void Commit();
  // Takes the name and reloads, also when the name is unchanged. A name with a NUL byte is
  // refused (std::invalid_argument) before anything changes.
  void SetFileName(std::string_view name);
  // The handler of tgMsgSetupDirChanged: reloads.
  void SetupDirChanged(CMessage& message);
};
