// Unit UCompGlobal: the message broker CIOC, the application globals CAppGlobals, the caption
// store CTextStorage, and the framework's start-up and shut-down.
#pragma once

#include "Message.h"
#include "TObject.h"
#include "Utility.h"

#include <cstdint>
#include <initializer_list>
#include <span>

// ---- Message numbers ----------------------------------------------------------------------

inline constexpr std::uint16_t tgMsgSubscribed = 1024;       // LParam: the subscribed object
inline constexpr std::uint16_t tgMsgUnsubscribed = 1025;     // LParam: the unsubscribed object
inline constexpr std::uint16_t tgMsgTextChanged = 1026;      // the captions may have changed
inline constexpr std::uint16_t tgMsgSetupDirChanged = 1027;  // the setup directory was set

// The object that a tgMsgSubscribed or tgMsgUnsubscribed notice is about.
inline TObject* NoticeObject(const CMessage& message) { return reinterpret_cast<TObject*>(message.LParam); }

// ---- CIOC ---------------------------------------------------------------------------------

struct CIOCEntry {
  CList Subscribers;  // newest subscription first; the objects are not owned
  std::uint16_t MsgNo;
};

// The message broker: hands a message record, synchronously, to every object subscribed to its
// number, newest subscription first.
//
// A handler may subscribe and unsubscribe objects, also under the number whose broadcast is
// running. A subscription made meanwhile goes to the front of the list, where the running walk
// has already been, so that walk does not deliver to it. An unsubscribed object that the walk
// has not reached yet gets nothing more; when the removed node is the one a running walk stands
// on (for instance a handler unsubscribing itself), that walk steps back to the node before it
// first, so it goes on with the subscriber that followed. This holds for every running walk,
// nested ones included. Destroying the broker during a broadcast is not allowed.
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
  // A broadcast's cursor, linked to the broadcast it runs inside.
  struct TRunningWalk {
    CListNode* Cursor;
    TRunningWalk* Outer;
  };
  TRunningWalk* innermostWalk_ = nullptr;
};
