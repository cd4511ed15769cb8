// SPDX-License-Identifier: MIT
// The words for what a meta-object's members are, one table for the description and the JSON.
#pragma once

#include "TypeInfo.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct MethodKindWords {
  std::string_view Label;  // the description's line label: "Signal"
  const char* Json;   // the JSON value: "signal"
};
MethodKindWords MethodKindWordsOf(std::uint8_t kind);
// "private", "protected" or "public".
const char* AccessWord(std::uint8_t access);

// A parameter flag's word ("var"), in the order a parameter list writes them.
struct ParameterFlagWord {
  ParameterFlagBits Bit;
  const char* Word;
};
std::span<const ParameterFlagWord> ParameterFlagWords();

// A property attribute that the description writes only where it is unusual: set for most
// bits ("final"), clear for stored and scriptable ("not stored").
struct PropertyAttributeWord {
  PropertyAttributeBits Bit;
  const char* Json;          // the JSON field: "final", "stored"
  const char* UnusualText;   // what the description writes
  bool UnusualWhenSet;
};
std::span<const PropertyAttributeWord> UnusualPropertyAttributeWords();
// The bits of UnusualPropertyAttributeWords whose word `attributes` calls for; most often none.
std::uint16_t UnusualPropertyAttributes(std::uint16_t attributes);

// "2.1" for an encoded revision (major in the high byte).
std::string RevisionText(std::uint16_t revision);
