// SPDX-License-Identifier: MIT
#include "TObject.h"

TObject::~TObject() = default;

const TClassInfo& TObject::StaticClassInfo() {
  static constexpr TMessageHandlerEntry handlers[] = {{0, nullptr}};
  static constexpr TClassInfo info{"TObject", nullptr, handlers};
  return info;
}

void TObject::Dispatch(CMessage& message) {
  const auto number = static_cast<std::uint16_t>(message.Msg);
  // ClassInfo is virtual, so the search starts at the object's own class. The first match ends it:
  // a derived class's handler hides its parent's for the same number.
  for (const TClassInfo* info = &ClassInfo(); info != nullptr; info = info->Parent) {
    for (const TMessageHandlerEntry* entry = info->Handlers; entry->Handler != nullptr; ++entry) {
      if (entry->MsgNo == number) {
        entry->Handler(*this, message);
        return;
      }
    }
  }
  DefaultHandler(message);
}

// A message that no class handles is dropped without a sign.
void TObject::DefaultHandler(CMessage&) {}
