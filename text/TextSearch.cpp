// SPDX-License-Identifier: MIT
#include "TextSearch.h"

#include "TextRules.h"

#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct ExactMatch {
  static bool Same(char candidate, char text) { return candidate == text; }
  static bool At(const char* start, std::string_view text) {
    return std::memcmp(start, text.data(), text.size()) == 0;
  }
};

struct LoweredMatch {
  static bool Same(char candidate, char text) { return LowerAscii(candidate) == text; }
  static bool At(const char* start, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (LowerAscii(start[i]) != text[i]) return false;
    return true;
  }
};

// Tests the starts from `from` on one at a time, first and last character before the rest.
template <typename Match>
std::size_t ScanEachStart(std::string_view text, std::string_view candidate, std::size_t from) {
  const std::size_t last = text.size() - 1;
  for (std::size_t at = from; at + text.size() <= candidate.size(); ++at) {
    const char* start = candidate.data() + at;
    if (Match::Same(start[0], text[0]) && Match::Same(start[last], text[last]) && Match::At(start, text)) return at;
  }
  return kNotFound;
}

template <typename Match>
std::size_t Scalar(std::string_view text, std::string_view candidate) {
  if (text.empty() || text.size() > candidate.size()) return kNotFound;
  return ScanEachStart<Match>(text, candidate, 0);
}

#if defined(__SSE2__)
// A character sought, as sixteen bytes are compared with it: each byte is first given the
// case bit where a lowered search seeks a letter, so that one comparison finds both cases.
// Other characters match themselves only, as LowerAscii leaves them.
struct Needle {
  __m128i Char, CaseBit;
  template <typename Match>
  static Needle Of(char c) {
    const bool bothCases = std::is_same_v<Match, LoweredMatch> && c >= 'a' && c <= 'z';
    return {_mm_set1_epi8(c), _mm_set1_epi8(bothCases ? 'a' - 'A' : 0)};
  }
  // All ones in each byte of `block` that reads as the character.
  __m128i Equal(__m128i block) const { return _mm_cmpeq_epi8(_mm_or_si128(block, CaseBit), Char); }
};

template <typename Match>
std::size_t Filtered(std::string_view text, std::string_view candidate) {
  if (text.empty() || text.size() > candidate.size()) return kNotFound;
  const char* const data = candidate.data();
  const std::size_t last = text.size() - 1;
  const std::size_t starts = candidate.size() - last;  // possible starts
  const Needle first = Needle::Of<Match>(text[0]), final = Needle::Of<Match>(text[last]);
  std::size_t at = 0;
  // Each block of 16 starts reads 16 bytes from the first and 16 from the last character on,
  // all inside the candidate.
  for (; at + 16 <= starts; at += 16) {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + last));
    unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first.Equal(firsts), final.Equal(lasts))));
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t start = at + static_cast<std::size_t>(std::countr_zero(hits));
      if (Match::At(data + start, text)) return start;
    }
  }
  return ScanEachStart<Match>(text, candidate, at);
}
#endif

}  // namespace

std::size_t FindSubstringScalar(std::string_view text, std::string_view candidate) {
  return Scalar<ExactMatch>(text, candidate);
}

std::size_t FindSubstringLoweredScalar(std::string_view text, std::string_view candidate) {
  return Scalar<LoweredMatch>(text, candidate);
}

#if defined(__SSE2__)
std::size_t FindSubstring(std::string_view text, std::string_view candidate) {
  return Filtered<ExactMatch>(text, candidate);
}

std::size_t FindSubstringLowered(std::string_view text, std::string_view candidate) {
  return Filtered<LoweredMatch>(text, candidate);
}
#else
std::size_t FindSubstring(std::string_view text, std::string_view candidate) {
  return FindSubstringScalar(text, candidate);
}

std::size_t FindSubstringLowered(std::string_view text, std::string_view candidate) {
  return FindSubstringLoweredScalar(text, candidate);
}
#endif
