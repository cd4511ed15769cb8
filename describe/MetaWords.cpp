// SPDX-License-Identifier: MIT
#include "MetaWords.h"

// Turns the kind, access, attribute and revision values of a meta-object's members into words. The
// kind and access choices end in a branch that takes every other value, so an unlisted kind reads
// as a method and an unlisted access as public. Property attributes come from one table, which
// also yields the bit masks, so a new row changes the words and the test together.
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

std::span<const ParameterFlagWord> ParameterFlagWords() {
  static constexpr ParameterFlagWord kWords[] = {{pfConst, "const"}, {pfVar, "var"}, {pfArray, "array"}};
  return kWords;
}

namespace {
constexpr PropertyAttributeWord kUnusualAttributeWords[] = {
    {paFinal, "final", "final", true},
    {paRequired, "required", "required", true},
    {paResettable, "resettable", "resettable", true},
    {paBindable, "bindable", "bindable", true},
    {paUser, "user", "user", true},
    {paStored, "stored", "not stored", false},
    {paScriptable, "scriptable", "not scriptable", false},
};

// The words' bits that are unusual when set, and those unusual when clear.
constexpr std::uint16_t UnusualBits(bool whenSet) {
  std::uint16_t bits = 0;
  for (const PropertyAttributeWord& word : kUnusualAttributeWords)
    if (word.UnusualWhenSet == whenSet) bits |= word.Bit;
  return bits;
}
}  // namespace

std::span<const PropertyAttributeWord> UnusualPropertyAttributeWords() { return kUnusualAttributeWords; }

std::uint16_t UnusualPropertyAttributes(std::uint16_t attributes) {
  // Both masks are computed at compile time from the table.
  constexpr std::uint16_t kWhenSet = UnusualBits(true), kWhenClear = UnusualBits(false);
  // Bits that are unusual when clear are inverted first: paStored and paScriptable alone give 0,
  // while paFinal alone gives all three bits. Bits outside the table drop out.
  return static_cast<std::uint16_t>((attributes & kWhenSet) | (~attributes & kWhenClear));
}

std::string RevisionText(std::uint16_t revision) {
  // Neither part is padded: 0x020A gives "2.10".
  return std::to_string(revision >> 8) + "." + std::to_string(revision & 0xFF);
}
