// SPDX-License-Identifier: MIT
// The root object class: dispatch of a message record to the handler that the nearest class in
// the object's class chain declares for the record's 16-bit number.
//
// A class takes part by naming itself and its parent and listing its handlers, one line each:
//
//   class CStore : public TObject {
//     OBJECT_CLASS(CStore, TObject,
//       HANDLES_MESSAGE(1027, SetupDirChanged))
//    public:
//     void SetupDirChanged(CMessage& message);
//   };
//
// A class that declares no handlers may leave out OBJECT_CLASS; it then shares its parent's
// table.
#pragma once

#include "Message.h"

#include <cstdint>

class TObject;

using TMessageHandler = void (*)(TObject& object, CMessage& message);

struct TMessageHandlerEntry {
  std::uint16_t MsgNo;
  TMessageHandler Handler;  // null in the entry that ends a table
};

struct TClassInfo {
  const char* ClassName;
  const TClassInfo* Parent;              // null for TObject
  const TMessageHandlerEntry* Handlers;  // ends with an entry whose Handler is null
};

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }

  // Runs the handler for the low 16 bits of message.Msg, nearest class first; DefaultHandler
  // when no class in the chain declares one.
  void Dispatch(CMessage& message);
  virtual void DefaultHandler(CMessage& message);
};

#define OBJECT_CLASS(ClassName, ParentName, ...)                                                  \
 public:                                                                                          \
  static const TClassInfo& StaticClassInfo() {                                                   \
    using ThisClass [[maybe_unused]] = ClassName;                                                \
    static constexpr TMessageHandlerEntry handlers[] = {__VA_ARGS__ __VA_OPT__(, ){0, nullptr}}; \
    static const TClassInfo info{#ClassName, &ParentName::StaticClassInfo(), handlers};          \
    return info;                                                                                 \
  }                                                                                              \
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }                     \
                                                                                                 \
 private:

// One handler of a table in OBJECT_CLASS: Method(CMessage&) of the class handles number No.
#define HANDLES_MESSAGE(No, Method) \
  TMessageHandlerEntry { static_cast<std::uint16_t>(No), [](TObject& object, CMessage& message) { static_cast<ThisClass&>(object).Method(message); } }
