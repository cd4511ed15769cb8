// SPDX-License-Identifier: MIT
#include "Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items are the addresses of these, so a walk can be read back as letters.
char A = 'A', B = 'B', C = 'C';

std::string Walk(CList& list) {
  std::string letters;
  // Advance moves first and then returns the item, so starting on Head skips its null item. Tail's
  // null item ends the loop, which means that a null item in the list would end the walk early.
  CListNode* cursor = list.Head;
  while (void* item = list.Advance(cursor)) letters += *static_cast<char*>(item);
  return letters;
}

// Follows Prev from Tail; must mirror the forward walk.
std::string BackwardWalk(const CList& list) {
  std::string letters;
  // Stops on reaching Head, not on null, since Head's Prev is Head itself. Inserting at the front
  // turns the backward walk into forward order, so both walks compare with the same letters.
  for (CListNode* node = list.Tail->Prev; node != list.Head; node = node->Prev)
    letters.insert(letters.begin(), *static_cast<char*>(node->Item));
  return letters;
}

void ExpectLinked(CList& list, const std::string& letters) {
  EXPECT_EQ(Walk(list), letters);
  EXPECT_EQ(BackwardWalk(list), letters);
  // The outer links of the two sentinels point back at themselves, so no link here is null.
  EXPECT_EQ(list.Head->Prev, list.Head);
  EXPECT_EQ(list.Tail->Next, list.Tail);
  EXPECT_EQ(list.Head->Item, nullptr);
  EXPECT_EQ(list.Tail->Item, nullptr);
}

}  // namespace

TEST(CList, NewListIsTwoLinkedSentinelsAndAdvanceStaysOnTail) {
  CList list;
  EXPECT_EQ(list.Head->Next, list.Tail);
  EXPECT_EQ(list.Tail->Prev, list.Head);
  ExpectLinked(list, "");
  CListNode* cursor = list.Head;
  EXPECT_EQ(list.Advance(cursor), nullptr);
  EXPECT_EQ(cursor, list.Tail);
  EXPECT_EQ(list.Advance(cursor), nullptr);
  EXPECT_EQ(cursor, list.Tail);
}

TEST(CList, InsertOrderDependsOnTheCursor) {
  CList oneCursor;
  CListNode* cursor = oneCursor.Head;
  // Insert puts the item behind the cursor and moves the cursor onto the new node, so the next
  // item follows it.
  for (char* item : {&A, &B, &C}) EXPECT_EQ(oneCursor.Insert(cursor, item), cursor);
  ExpectLinked(oneCursor, "ABC");

  CList freshCursors;
  for (char* item : {&A, &B, &C}) {
    // A new cursor stands on Head again, so each item lands directly behind Head and pushes the
    // earlier ones back.
    CListNode* fresh = freshCursors.Head;
    freshCursors.Insert(fresh, item);
  }
  ExpectLinked(freshCursors, "CBA");
}

TEST(CList, InsertOnTailAppends) {
  CList list;
  CListNode* cursor = list.Head;
  list.Insert(cursor, &A);
  list.Insert(cursor, &B);
  // Nothing can stand behind Tail, so an insert there goes in front of it: C comes after B.
  cursor = list.Tail;
  CListNode* node = list.Insert(cursor, &C);
  EXPECT_EQ(cursor, node);
  EXPECT_EQ(node->Item, &C);
  ExpectLinked(list, "ABC");
}

TEST(CList, RemoveDuringAWalkMovesTheCursorToTheFollowingNode) {
  CList list;
  CListNode* cursor = list.Head;
  for (char* item : {&A, &B, &C}) list.Insert(cursor, item);

  std::string seen;
  cursor = list.Head;
  while (void* item = list.Advance(cursor)) {
    seen += *static_cast<char*>(item);
    if (item == &B) {
      // After B is removed the cursor stands on C. The loop's next Advance steps from C to Tail
      // and returns null, which ends the walk.
      EXPECT_EQ(list.Remove(cursor), &B);
      EXPECT_EQ(cursor->Item, &C);
    }
  }
  EXPECT_EQ(seen, "AB");  // C stood under the cursor after the removal and was skipped
  ExpectLinked(list, "AC");
  EXPECT_EQ(list.Head->Next->Next->Item, &C);
  EXPECT_EQ(list.Tail->Prev->Prev->Item, &A);
}

TEST(CList, RemovingTheOnlyItemLeavesAnEmptyListAndTheCursorOnTail) {
  CList list;
  CListNode* cursor = list.Head;
  list.Insert(cursor, &A);
  // The node that follows the only item is Tail, so the cursor goes there.
  EXPECT_EQ(list.Remove(cursor), &A);
  EXPECT_EQ(cursor, list.Tail);
  EXPECT_EQ(list.Head->Next, list.Tail);
  EXPECT_EQ(list.Tail->Prev, list.Head);
}

TEST(CList, RemoveOnASentinelChangesNothing) {
  CList list;
  CListNode* cursor = list.Head;
  list.Insert(cursor, &A);
  for (CListNode* sentinel : {list.Head, list.Tail}) {
    // Remove takes the cursor by reference, so a copy is used and then compared with the sentinel
    // to show that it did not move.
    cursor = sentinel;
    EXPECT_EQ(list.Remove(cursor), nullptr);
    EXPECT_EQ(cursor, sentinel);
    ExpectLinked(list, "A");
  }
}

TEST(CList, DestroyingAListLeavesItsItemsAlone) {
  // Items that are heap objects: the sanitizer build reports a double free or a leak of nodes.
  std::vector<std::string*> items{new std::string("one"), new std::string("two")};
  {
    // The inner block ends the list's life before the items are read. The list owns its nodes but
    // not the items, which are deleted below by the test.
    CList list;
    CListNode* cursor = list.Head;
    for (std::string* item : items) list.Insert(cursor, item);
  }
  EXPECT_EQ(*items[0], "one");
  EXPECT_EQ(*items[1], "two");
  for (std::string* item : items) delete item;
}
