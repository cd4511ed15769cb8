// CIOC, the message broker of unit UCompGlobal.
#include "UCompGlobal.h"

CIOC::CIOC() = default;

CIOC::~CIOC() {
  CListNode* cursor = Entries.Head;
  while (void* entry = Entries.Advance(cursor)) delete static_cast<CIOCEntry*>(entry);
}

CList* CIOC::FindSubscribers(std::uint16_t msgNo) {
  CListNode* cursor = Entries.Head;
  while (void* item = Entries.Advance(cursor)) {
    auto* entry = static_cast<CIOCEntry*>(item);
    if (entry->MsgNo == msgNo) return &entry->Subscribers;
  }
  return nullptr;
}

CList* CIOC::AddMessageNo(std::uint16_t msgNo) {
  auto* entry = new CIOCEntry{{}, msgNo};
  try {
    CListNode* cursor = Entries.Head;
    Entries.Insert(cursor, entry);
  } catch (...) {
    delete entry;
    throw;
  }
  return &entry->Subscribers;
}

bool CIOC::FindSubscriber(const TObject& object, CListNode*& cursor) {
  while (cursor->Next != cursor) {
    if (cursor->Item == &object) return true;
    cursor = cursor->Next;
  }
  return false;
}

void CIOC::Subscribe(TObject& subscriber, std::span<const std::uint16_t> numbers) {
  for (const std::uint16_t number : numbers) {
    CList* subscribers = FindSubscribers(number);
    if (subscribers == nullptr) subscribers = AddMessageNo(number);
    CListNode* cursor = subscribers->Head;
    subscribers->Insert(cursor, &subscriber);
  }
  CMessage notice;
  notice.LParam = reinterpret_cast<std::intptr_t>(&subscriber);
  Broadcast(tgMsgSubscribed, notice);
}

void CIOC::Unsubscribe(TObject& subscriber, std::span<const std::uint16_t> numbers) {
  for (const std::uint16_t number : numbers) {
    CList* subscribers = FindSubscribers(number);
    if (subscribers == nullptr) continue;
    CListNode* cursor = subscribers->Head;
    if (!FindSubscriber(subscriber, cursor)) continue;
    for (TRunningWalk* walk = innermostWalk_; walk != nullptr; walk = walk->Outer)
      if (walk->Cursor == cursor) walk->Cursor = cursor->Prev;
    subscribers->Remove(cursor);
  }
  CMessage notice;
  notice.LParam = reinterpret_cast<std::intptr_t>(&subscriber);
  Broadcast(tgMsgUnsubscribed, notice);
}

void CIOC::Broadcast(std::uint16_t msgNo, CMessage& message) {
  CList* subscribers = FindSubscribers(msgNo);
  if (subscribers == nullptr) return;
  message.Msg = msgNo;

  // Registered so that an unsubscription during a handler can keep this cursor valid.
  struct TWalkRegistration {
    TRunningWalk*& Innermost;
    TRunningWalk Walk;
    TWalkRegistration(TRunningWalk*& innermost, CListNode* head) : Innermost(innermost), Walk{head, innermost} {
      Innermost = &Walk;
    }
    ~TWalkRegistration() { Innermost = Walk.Outer; }
  } registration(innermostWalk_, subscribers->Head);

  while (void* item = subscribers->Advance(registration.Walk.Cursor)) static_cast<TObject*>(item)->Dispatch(message);
}
