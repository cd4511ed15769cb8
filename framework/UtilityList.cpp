// SPDX-License-Identifier: MIT
// CList, the framework's linked list.
#include "Utility.h"

// Builds the list from two sentinel nodes whose outward links point to themselves, so a walk can
// rest on Tail, and insertion and removal recognise an end by comparing a node with its own
// neighbour. Cursors belong to the caller, and Remove leaves any other cursor on the freed node
// dangling.
CList::CList() {
  Head = new CListNode{nullptr, nullptr, nullptr};
  try {
    Tail = new CListNode{nullptr, nullptr, nullptr};
  } catch (...) {
    delete Head;
    throw;
  }
  Head->Next = Tail;
  Head->Prev = Head;
  Tail->Next = Tail;
  Tail->Prev = Head;
}

CList::~CList() {
  CListNode* node = Head;
  for (;;) {
    CListNode* next = node->Next;
    const bool last = next == node;
    delete node;
    if (last) break;
    node = next;
  }
}

void* CList::Advance(CListNode*& cursor) {
  cursor = cursor->Next;
  return cursor->Item;
}

CListNode* CList::Insert(CListNode*& cursor, void* item) {
  auto* node = new CListNode{nullptr, nullptr, item};
  CListNode* before = cursor;
  cursor = node;
  // Nothing may follow Tail, so the node goes in behind the last one, or behind Head in an empty
  // list.
  if (before->Next == before) before = before->Prev;
  node->Prev = before;
  node->Next = before->Next;
  before->Next = node;
  node->Next->Prev = node;
  return node;
}

void* CList::Remove(CListNode*& cursor) {
  CListNode* node = cursor;
  if (node->Next == node || node->Prev == node) return nullptr;  // a sentinel stays
  cursor = node->Next;
  node->Prev->Next = node->Next;
  node->Next->Prev = node->Prev;
  void* item = node->Item;
  delete node;
  return item;
}
