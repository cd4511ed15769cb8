// SPDX-License-Identifier: MIT
#include "MetaWords.h"

MethodKindWords MethodKindWordsOf(std::uint8_t kind) {
  switch (kind) {
    case mtSignal: return {"Signal", "signal"};
    case mtSlot: return {"Slot", "slot"};
    case mtConstructor: return {"Constructor", "constructor"};
    default: return {"Method", "method"};
  }
}

const char* AccessWord(std::uint8_t access) {
  return access == maPrivate ? "private" : access == maProtected ? "protected" : "public";
}

std::span<const PropertyAttributeWord> UnusualPropertyAttributeWords() {
  static constexpr PropertyAttributeWord kWords[] = {
      {paFinal, "final", "final", true},
      {paRequired, "required", "required", true},
      {paResettable, "resettable", "resettable", true},
      {paBindable, "bindable", "bindable", true},
      {paUser, "user", "user", true},
      {paStored, "stored", "not stored", false},
      {paScriptable, "scriptable", "not scriptable", false},
  };
  return kWords;
}

std::string RevisionText(std::uint16_t revision) {
  return std::to_string(revision >> 8) + "." + std::to_string(revision & 0xFF);
}
