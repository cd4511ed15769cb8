// SPDX-License-Identifier: MIT
#include "FrameworkFixture.h"
#include "UCompGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes "name:number" for each message it handles, with the notice's object for 1024 and 1025,
// and runs its action (if any) after writing.
class TProbe : public TObject {
  // A number outside this table, such as the 2000 used below, reaches no handler here and leaves
  // nothing in the journal.
  OBJECT_CLASS(TProbe, TObject,
    HANDLES_MESSAGE(tgMsgSubscribed, Notice),
    HANDLES_MESSAGE(tgMsgUnsubscribed, Notice),
    HANDLES_MESSAGE(tgMsgTextChanged, Handle),
    HANDLES_MESSAGE(tgMsgSetupDirChanged, Handle))
 public:
  // The journal is kept by reference and shared by several probes, which puts their deliveries in
  // one common order. It must outlive them.
  TProbe(std::string name, Journal& journal) : Name(std::move(name)), journal_(journal) {}

  std::string Name;
  // It is given the probe itself, so one action can unsubscribe or delete the object it runs for.
  std::function<void(TProbe& self, CMessage& message)> Action;

 private:
  void Handle(CMessage& message) {
    // Writing comes before the action, so a delivery stands ahead of whatever its action causes,
    // and it is recorded even when the action throws.
    journal_.push_back(Name + ":" + std::to_string(message.Msg));
    // No member may be used after this call, since the action may have deleted the object.
    if (Action) Action(*this, message);
  }
  void Notice(CMessage& message) {
    // An object that is not a TProbe makes the cast null and is written as "?". Notices do not run
    // the action.
    const auto* about = dynamic_cast<TProbe*>(NoticeObject(message));
    journal_.push_back(Name + ":" + std::to_string(message.Msg) + "(" + (about ? about->Name : "?") + ")");
  }

  Journal& journal_;
};

// No handler for any number: only its default handler runs.
class TDeaf : public TObject {
 public:
  int DefaultCalls = 0;
  void DefaultHandler(CMessage&) override { ++DefaultCalls; }
};

// The list must exist and hold only probes: the cast is unchecked, so a TDeaf in it would be
// misread. Advance yields the item at the cursor and moves on, with null at the end, so names come
// in delivery order.
std::string SubscriberNames(CList* list) {
  std::string names;
  CListNode* cursor = list->Head;
  while (void* item = list->Advance(cursor)) names += static_cast<TProbe*>(item)->Name;
  return names;
}

std::vector<std::uint16_t> EntryNumbers(CIOC& broker) {
  std::vector<std::uint16_t> numbers;
  CListNode* cursor = broker.Entries.Head;
  while (void* item = broker.Entries.Advance(cursor)) numbers.push_back(static_cast<CIOCEntry*>(item)->MsgNo);
  return numbers;
}

class BrokerTest : public ::testing::Test {
 protected:
  // Each call starts with a fresh message, so nothing carries over from one broadcast to the next.
  void Send(std::uint16_t number) {
    CMessage message;
    broker.Broadcast(number, message);
  }

  // The journal comes first because the probes hold a reference to it. Members are destroyed in
  // reverse, so the probes go before the broker, whose destructor therefore must not call its
  // subscribers.
  Journal journal;
  CIOC broker;
  TProbe A{"A", journal}, B{"B", journal}, C{"C", journal}, W{"W", journal};
};

}  // namespace

TEST_F(BrokerTest, FirstSubscriptionMakesOneEntryAndABroadcastReachesIt) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  // Subscribing also sends the notice 1024, but only 1027 has an entry: broadcasting a number
  // nobody subscribed to creates none.
  EXPECT_EQ(EntryNumbers(broker), std::vector<std::uint16_t>{tgMsgSetupDirChanged});
  EXPECT_EQ(SubscriberNames(broker.FindSubscribers(tgMsgSetupDirChanged)), "A");
  EXPECT_TRUE(journal.empty());  // nobody listens to the notice

  CMessage message;
  message.WParam = 5;
  message.LParam = 6;
  broker.Broadcast(tgMsgSetupDirChanged, message);
  EXPECT_EQ(journal, Journal{"A:1027"});
  // Broadcast writes the number into the sender's own message and leaves both parameters as they
  // were.
  EXPECT_EQ(message.Msg, tgMsgSetupDirChanged);
  EXPECT_EQ(message.WParam, 5u);
  EXPECT_EQ(message.LParam, 6);
}

TEST_F(BrokerTest, NewestSubscriptionFirstAndNewestEntryFirst) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  // B goes in front of A in the existing list for 1027, and the new entry for 1026 goes in front
  // of the older entry.
  broker.Subscribe(B, {tgMsgSetupDirChanged, tgMsgTextChanged});
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, (Journal{"B:1027", "A:1027"}));
  EXPECT_EQ(EntryNumbers(broker), (std::vector<std::uint16_t>{tgMsgTextChanged, tgMsgSetupDirChanged}));
}

TEST_F(BrokerTest, DuplicateSubscriptionsAreKeptAndRemovedOneAtATime) {
  // The same object twice under one number means two deliveries per broadcast, and each number
  // passed to Unsubscribe takes away one of them.
  broker.Subscribe(A, {tgMsgSetupDirChanged, tgMsgSetupDirChanged});
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, (Journal{"A:1027", "A:1027"}));
  broker.Unsubscribe(A, {tgMsgSetupDirChanged});
  journal.clear();
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, Journal{"A:1027"});
}

TEST_F(BrokerTest, UnsubscribeRemovesTheNewestOccurrenceOnly) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  // The list is A, B, A, newest first. Removing the first match leaves "BA"; removing the oldest
  // would leave "AB".
  broker.Unsubscribe(A, {tgMsgSetupDirChanged});
  EXPECT_EQ(SubscriberNames(broker.FindSubscribers(tgMsgSetupDirChanged)), "BA");
}

TEST_F(BrokerTest, NoticesFollowTheChange) {
  // W hears of its own subscription because the notice goes out after the numbers are entered, and
  // three numbers in one call give one notice.
  broker.Subscribe(W, {tgMsgSubscribed, tgMsgUnsubscribed, tgMsgSetupDirChanged});
  broker.Subscribe(A, {2000});
  // An empty sequence changes nothing, yet the notice about B is still sent.
  broker.Subscribe(B, {});
  broker.Unsubscribe(A, {2000});
  broker.Unsubscribe(C, {tgMsgTextChanged});  // not subscribed, no entry: the notice goes all the same
  // W is already off the list for 1025 when that notice goes out, so the journal has no W:1025(W).
  broker.Unsubscribe(W, {tgMsgUnsubscribed});  // gone before its own notice
  EXPECT_EQ(journal, (Journal{"W:1024(W)", "W:1024(A)", "W:1024(B)", "W:1025(A)", "W:1025(C)"}));
  // An empty sequence makes no entry.
  EXPECT_EQ(EntryNumbers(broker), (std::vector<std::uint16_t>{2000, tgMsgSetupDirChanged, tgMsgUnsubscribed, tgMsgSubscribed}));
}

TEST_F(BrokerTest, EmptiedListKeepsItsEntryAndUnknownNumbersTouchNothing) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  broker.Unsubscribe(A, {tgMsgSetupDirChanged});
  EXPECT_EQ(EntryNumbers(broker), std::vector<std::uint16_t>{tgMsgSetupDirChanged});

  CMessage emptied;
  broker.Broadcast(tgMsgSetupDirChanged, emptied);
  // The entry outlives its last subscriber, so the number is still written into the message. For
  // 3000 there is no entry and Msg keeps its 0.
  EXPECT_EQ(emptied.Msg, tgMsgSetupDirChanged);
  CMessage unknown;
  broker.Broadcast(3000, unknown);
  EXPECT_EQ(unknown.Msg, 0u);
  // Null means that the number has no entry. An emptied list is a different result, so callers
  // must test for null before they use the list.
  EXPECT_EQ(broker.FindSubscribers(3000), nullptr);
  EXPECT_TRUE(journal.empty());
}

TEST_F(BrokerTest, ObjectWithoutAHandlerGetsTheDefaultAndTheOthersStillHear) {
  TDeaf deaf;
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  // The object sits between B and A in the list, so A's delivery shows that the walk goes on past
  // an object without a handler.
  broker.Subscribe(deaf, {tgMsgSetupDirChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(deaf.DefaultCalls, 1);
  EXPECT_EQ(journal, (Journal{"B:1027", "A:1027"}));
}

TEST_F(BrokerTest, FindSubscriberStartsAtTheCursorAndStopsAtTail) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  CList* list = broker.FindSubscribers(tgMsgSetupDirChanged);
  CListNode* cursor = list->Head;
  // The list is B, A. The cursor is passed by reference and moved from B to the node that holds A.
  ASSERT_TRUE(CIOC::FindSubscriber(A, cursor));
  EXPECT_EQ(cursor->Item, &A);
  EXPECT_TRUE(CIOC::FindSubscriber(A, cursor));  // the node it stands on counts
  // After a match the caller has to step on by itself, or the next search finds the same node
  // again. A is last, so this step lands on Tail.
  cursor = cursor->Next;
  EXPECT_FALSE(CIOC::FindSubscriber(B, cursor));  // B lies behind the start
  EXPECT_EQ(cursor, list->Tail);
}

TEST_F(BrokerTest, NestedBroadcastRunsInsideTheOuterOne) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  broker.Subscribe(C, {tgMsgTextChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  // Broadcasts are synchronous: C handles 1026 before B's handler returns, and only then does the
  // outer walk reach A.
  B.Action = [&](TProbe&, CMessage&) { Send(tgMsgTextChanged); };
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, (Journal{"B:1027", "C:1026", "A:1027"}));
}

TEST_F(BrokerTest, ExceptionOfAHandlerEndsTheBroadcastAndReachesTheSender) {
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  broker.Subscribe(C, {tgMsgSetupDirChanged});
  B.Action = [](TProbe&, CMessage&) { throw std::runtime_error("reload failed"); };
  EXPECT_THROW(Send(tgMsgSetupDirChanged), std::runtime_error);
  // B wrote its line before it threw, so it is in the journal, while A was never reached.
  EXPECT_EQ(journal, (Journal{"C:1027", "B:1027"}));

  // The broker is whole afterwards: removals and broadcasts work as before.
  B.Action = nullptr;
  // Removing C after the aborted walk shows that the walk left nothing behind that would disturb
  // later changes to the list.
  broker.Unsubscribe(C, {tgMsgSetupDirChanged});
  journal.clear();
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, (Journal{"B:1027", "A:1027"}));
}

namespace {

// Four probes and a broker for the walk tables; each case subscribes them itself.
struct World {
  Journal journal;
  CIOC broker;
  TProbe A{"A", journal}, B{"B", journal}, C{"C", journal}, D{"D", journal};
  // Counts the nested broadcasts in progress, so that an action can behave differently in the
  // outer and the inner walk and does not recurse without end.
  int depth = 0;
  void Send() {
    CMessage message;
    broker.Broadcast(tgMsgSetupDirChanged, message);
  }
  void Add(TProbe& probe) { broker.Subscribe(probe, {tgMsgSetupDirChanged}); }
  void Drop(TProbe& probe) { broker.Unsubscribe(probe, {tgMsgSetupDirChanged}); }
};

}  // namespace

TEST(BrokerWalk, HandlersMayChangeTheListUnderARunningWalk) {
  // Each case starts from [C, B, A] under 1027; `atB` runs whenever B handles 1027, `atC`
  // (where given) whenever C does.
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so everything a case needs has
    // to come from the World it is given.
    void (*atB)(World& world);
    Journal delivered;
    std::string listAfter;
    void (*atC)(World& world) = nullptr;
  };
  const Case cases[] = {
      {"B unsubscribes itself", [](World& w) { w.Drop(w.B); }, {"C:1027", "B:1027", "A:1027"}, "CA"},
      {"B unsubscribes A, not reached yet", [](World& w) { w.Drop(w.A); }, {"C:1027", "B:1027"}, "CB"},
      {"B unsubscribes C, reached already", [](World& w) { w.Drop(w.C); }, {"C:1027", "B:1027", "A:1027"}, "BA"},
      {"B unsubscribes itself, then C", [](World& w) { w.Drop(w.B), w.Drop(w.C); }, {"C:1027", "B:1027", "A:1027"}, "A"},
      {"B unsubscribes itself and A", [](World& w) { w.Drop(w.B), w.Drop(w.A); }, {"C:1027", "B:1027"}, "C"},
      {"B subscribes D, which lands behind the walk",
       [](World& w) { w.broker.Subscribe(w.D, {tgMsgSetupDirChanged}); }, {"C:1027", "B:1027", "A:1027"}, "DCBA"},
      {"B unsubscribes itself inside a nested broadcast of the same number",
       [](World& w) {
         // The outer walk delivers C and B, the inner one C, B and A, and B removes itself in the
         // inner one. The outer walk then resumes at A, which gives the six deliveries expected.
         if (w.depth > 0) return w.Drop(w.B);
         ++w.depth;
         w.Send();
         --w.depth;
       },
       {"C:1027", "B:1027", "C:1027", "B:1027", "A:1027", "A:1027"}, "CA"},
      // The outer walk is to visit B next when B goes; D, subscribed at once, is likely to get
      // B's freed node, so a walk left pointing at it would visit D and C again.
      {"C walks again, and inside that walk B unsubscribes itself and subscribes D",
       [](World& w) {
         if (w.depth > 0) w.Drop(w.B), w.Add(w.D);
       },
       {"C:1027", "C:1027", "B:1027", "A:1027", "A:1027"}, "DCA",
       [](World& w) {
         // C's line is already written when this runs, so the size is 1 at the first delivery. A
         // later visit to C by a walk gone wrong would find more lines and start no further
         // broadcast.
         if (w.depth > 0 || w.journal.size() > 1) return;
         ++w.depth;
         w.Send();
         --w.depth;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new world, so neither subscriptions nor journal lines leak from one case
    // into the next.
    World world;
    for (TProbe* probe : {&world.A, &world.B, &world.C}) world.broker.Subscribe(*probe, {tgMsgSetupDirChanged});
    world.B.Action = [&](TProbe&, CMessage&) { c.atB(world); };
    if (c.atC != nullptr) world.C.Action = [&](TProbe&, CMessage&) { c.atC(world); };
    world.Send();
    EXPECT_EQ(world.journal, c.delivered);
    EXPECT_EQ(SubscriberNames(world.broker.FindSubscribers(tgMsgSetupDirChanged)), c.listAfter);
  }
}

TEST_F(BrokerTest, ASubscriberMayUnsubscribeAndFreeItselfDuringTheBroadcast) {
  auto* transient = new TProbe("T", journal);
  transient->Action = [&](TProbe& self, CMessage&) {
    // Unsubscribing has to come before the delete, or the list would keep a pointer to a freed
    // object.
    broker.Unsubscribe(self, {tgMsgSetupDirChanged});
    delete &self;  // the walk must not touch its node or the object again
  };
  broker.Subscribe(A, {tgMsgSetupDirChanged});
  // The transient stands between A and B, so the walk still has A to reach after the node and the
  // object are gone.
  broker.Subscribe(*transient, {tgMsgSetupDirChanged});
  broker.Subscribe(B, {tgMsgSetupDirChanged});
  Send(tgMsgSetupDirChanged);
  EXPECT_EQ(journal, (Journal{"B:1027", "T:1027", "A:1027"}));
  EXPECT_EQ(SubscriberNames(broker.FindSubscribers(tgMsgSetupDirChanged)), "BA");
}

TEST(Broker, DestroyingItWithSubscribersLeavesThemAloneAndSendsNothing) {
  Journal journal;
  auto probe = std::make_unique<TProbe>("P", journal);
  {
    CIOC broker;
    // The probe listens to 1025, so a destructor that unsubscribed it with a notice would show up
    // in the journal.
    broker.Subscribe(*probe, {tgMsgUnsubscribed, tgMsgSetupDirChanged, 2000});
  }
  EXPECT_TRUE(journal.empty());
  // The broker does not own its subscribers: the probe still belongs to the unique_ptr and can be
  // read after the broker is gone.
  EXPECT_EQ(probe->Name, "P");
}

TEST(BrokerWalk, ARunningWalkNeverReachesASubscriptionMadeDuringIt) {
  // Each case starts from [C, B, A] under 1027; the actor's handler runs `act` once per
  // delivery. A walk that loops is cut off after 20 deliveries and shows in the journal.
  struct Case {
    const char* name;
    // A pointer to a member picks the probe inside whichever World the loop creates, since no
    // probe exists yet when the table is built.
    TProbe World::*actor;
    void (*act)(World& world, TProbe& self);
    Journal delivered;
    std::string listAfter;
  };
  const Case cases[] = {
      {"C unsubscribes itself and subscribes D", &World::C,
       [](World& w, TProbe&) { w.Drop(w.C), w.Add(w.D); }, {"C:1027", "B:1027", "A:1027"}, "DBA"},
      {"B unsubscribes itself and C and subscribes D", &World::B,
       [](World& w, TProbe&) { w.Drop(w.B), w.Drop(w.C), w.Add(w.D); }, {"C:1027", "B:1027", "A:1027"}, "DA"},
      {"C subscribes itself again", &World::C,
       [](World& w, TProbe& self) { w.Drop(self), w.Add(self); }, {"C:1027", "B:1027", "A:1027"}, "CBA"},
      {"A, the last, subscribes itself again", &World::A,
       [](World& w, TProbe& self) { w.Drop(self), w.Add(self); }, {"C:1027", "B:1027", "A:1027"}, "ACB"},
      {"B, in a nested walk, drops itself and C and subscribes D; the outer walk goes on with A", &World::B,
       [](World& w, TProbe&) {
         // In the inner walk B removes itself and C and puts D at the front. Both walks still have
         // A ahead, so A is delivered twice, while D lies behind both and is never delivered.
         if (w.depth > 0) return w.Drop(w.B), w.Drop(w.C), w.Add(w.D);
         ++w.depth;
         w.Send();
         --w.depth;
       },
       {"C:1027", "B:1027", "C:1027", "B:1027", "A:1027", "A:1027"}, "DA"},
      {"B subscribes D and then walks again: the nested walk reaches D, the outer one does not", &World::B,
       [](World& w, TProbe&) {
         if (w.depth > 0) return;
         // D is in the list before the inner broadcast starts, so that walk begins with it: D, C,
         // B, A. The outer walk is already past the front and goes on to A alone.
         w.Add(w.D);
         ++w.depth;
         w.Send();
         --w.depth;
       },
       {"C:1027", "B:1027", "D:1027", "C:1027", "B:1027", "A:1027", "A:1027"}, "DCBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    for (TProbe* probe : {&world.A, &world.B, &world.C}) world.Add(*probe);
    (world.*c.actor).Action = [&](TProbe& self, CMessage&) {
      // From the 20th line on the actor changes nothing more, so a walk that keeps meeting new
      // subscriptions runs out of them and the case fails on its journal instead of hanging.
      if (world.journal.size() < 20) c.act(world, self);
    };
    world.Send();
    EXPECT_EQ(world.journal, c.delivered);
    EXPECT_EQ(SubscriberNames(world.broker.FindSubscribers(tgMsgSetupDirChanged)), c.listAfter);
  }
}
