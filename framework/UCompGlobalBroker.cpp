// SPDX-License-Identifier: MIT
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
      if (walk->Next == cursor) walk->Next = cursor->Next;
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

  // Registered so that an unsubscription during a handler can keep this walk valid. The walk
  // keeps the node it visits next, never one before it: new subscriptions go in at the front,
  // so they always land before that node.
  struct TWalkRegistration {
    TRunningWalk*& Innermost;
    TRunningWalk Walk;
    TWalkRegistration(TRunningWalk*& innermost, CListNode* first) : Innermost(innermost), Walk{first, innermost} {
      Innermost = &Walk;
    }
    ~TWalkRegistration() { Innermost = Walk.Outer; }
  } registration(innermostWalk_, subscribers->Head->Next);

  // Each step advances from the node before the one to visit next, whatever came in front of it.
  CListNode* cursor = registration.Walk.Next->Prev;
  while (void* item = subscribers->Advance(cursor)) {
    registration.Walk.Next = cursor->Next;
    static_cast<TObject*>(item)->Dispatch(message);
    cursor = registration.Walk.Next->Prev;
  }
}
