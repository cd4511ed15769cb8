// SPDX-License-Identifier: MIT
#include "TObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each handler writes its name into the record's Result, so the test sees who ran.
class TBase : public TObject {
  OBJECT_CLASS(TBase, TObject,
    HANDLES_MESSAGE(1027, BaseSetup),
    HANDLES_MESSAGE(1028, BaseOther))
 public:
  std::string Log;
  // Logs the full number, so a message without a handler can be told from a handled one.
  void DefaultHandler(CMessage& message) override { Log += "default:" + std::to_string(message.Msg) + ";"; }

 private:
  void BaseSetup(CMessage&) { Log += "base1027;"; }
  void BaseOther(CMessage&) { Log += "base1028;"; }
};

class TDerived : public TBase {
  // Only 1027 is redeclared; 1028 is still found in the parent's table. The handler does not call
  // the inherited one, so a derived object logs a single entry.
  OBJECT_CLASS(TDerived, TBase,
    HANDLES_MESSAGE(1027, DerivedSetup))
  void DerivedSetup(CMessage& message) {
    Log += "derived1027;";
    message.Result = 7;
  }
};

// Declares nothing of its own: the parent's table serves.
class TLeaf : public TDerived {};

// Has neither a handler nor a DefaultHandler of its own, so a message ends in TObject's.
class TSilent : public TObject {};

}  // namespace

TEST(Dispatch, NearestClassInTheChainHandlesTheNumber) {
  struct Case {
    const char* name;
    std::uint32_t msg;
    const char* baseLog;
    const char* derivedLog;
  };
  // The last row sends 65536 + 1027 = 66563, whose low 16 bits are 1027 again, so it must reach
  // the same handlers as the first row.
  const Case cases[] = {
      {"declared by both", 1027, "base1027;", "derived1027;"},
      {"declared by the parent only", 1028, "base1028;", "base1028;"},
      {"declared by nobody", 1029, "default:1029;", "default:1029;"},
      {"only the low 16 bits count", 0x10000u + 1027, "base1027;", "derived1027;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBase base;
    TDerived derived;
    TLeaf leaf;
    // One record passes through all three objects, which works because no handler here changes
    // Msg.
    CMessage message;
    message.Msg = c.msg;
    base.Dispatch(message);
    derived.Dispatch(message);
    leaf.Dispatch(message);
    EXPECT_EQ(base.Log, c.baseLog);
    EXPECT_EQ(derived.Log, c.derivedLog);
    EXPECT_EQ(leaf.Log, c.derivedLog);
  }
}

// The handler works on the caller's record: what it sets, the caller sees; what it leaves, stays.
TEST(Dispatch, HandlerWorksOnTheCallersRecord) {
  TDerived derived;
  TSilent silent;
  // Result starts at 3 in both rows. TDerived overwrites it with 7, while TSilent has nothing for
  // 1027 and leaves the 3, which shows that dispatch itself does not reset the field.
  const struct {
    const char* name;
    TObject* object;
    std::intptr_t result;
  } cases[] = {
      {"the handler sets the result", &derived, 7},
      {"the default handler does nothing", &silent, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMessage message;
    message.Msg = 1027;
    message.LParam = 42;
    message.Result = 3;
    c.object->Dispatch(message);
    EXPECT_EQ(message.Result, c.result);
    EXPECT_EQ(message.LParam, 42);
  }
  // The parent link comes from the second argument of OBJECT_CLASS.
  EXPECT_STREQ(TDerived::StaticClassInfo().Parent->ClassName, "TBase");
}
