// SPDX-License-Identifier: MIT
#include "TextSearch.h"

#include "TextRules.h"

#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// GCC and Clang (which says it is GCC too) compile one function for AVX2 on request, and say
// at run time whether the processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define KALEIDEX_HAS_AVX2_FILTER 1
#include <immintrin.h>
#else
#define KALEIDEX_HAS_AVX2_FILTER 0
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

// The case bit that a byte is given before it is compared with `c`: where a lowered search
// seeks a letter, so that one comparison finds both cases. Other characters match themselves
// only, as LowerAscii leaves them.
template <typename Match>
char CaseBitFor(char c) {
  return std::is_same_v<Match, LoweredMatch> && c >= 'a' && c <= 'z' ? 'a' - 'A' : 0;
}

// The first start, counted from `at`, whose bit is set in `hits` and where the text stands in
// full; kNotFound when there is none.
template <typename Match>
std::size_t FirstMatchAmong(unsigned hits, std::size_t at, const char* data, std::string_view text) {
  for (; hits != 0; hits &= hits - 1) {
    const std::size_t start = at + static_cast<std::size_t>(std::countr_zero(hits));
    if (Match::At(data + start, text)) return start;
  }
  return kNotFound;
}

#if defined(__SSE2__)
// A character sought, as sixteen bytes are compared with it.
struct Needle {
  __m128i Char, CaseBit;
  template <typename Match>
  static Needle Of(char c) {
    return {_mm_set1_epi8(c), _mm_set1_epi8(CaseBitFor<Match>(c))};
  }
  // All ones in each byte of `block` that reads as the character.
  __m128i Equal(__m128i block) const { return _mm_cmpeq_epi8(_mm_or_si128(block, CaseBit), Char); }
};

// The starts from `from` on, in blocks of 16 and then one at a time.
template <typename Match>
std::size_t Filtered(std::string_view text, std::string_view candidate, std::size_t from) {
  if (text.empty() || text.size() > candidate.size()) return kNotFound;
  const char* const data = candidate.data();
  const std::size_t last = text.size() - 1;
  const std::size_t starts = candidate.size() - last;  // possible starts
  const Needle first = Needle::Of<Match>(text[0]), final = Needle::Of<Match>(text[last]);
  std::size_t at = from;
  // Each block of 16 starts reads 16 bytes from the first and 16 from the last character on,
  // all inside the candidate.
  for (; at + 16 <= starts; at += 16) {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + last));
    const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first.Equal(firsts), final.Equal(lasts))));
    if (const std::size_t start = FirstMatchAmong<Match>(hits, at, data, text); start != kNotFound) return start;
  }
  return ScanEachStart<Match>(text, candidate, at);
}
#endif

#if KALEIDEX_HAS_AVX2_FILTER
// The same filter over blocks of 32 starts, where the processor has AVX2; the rest as above.
template <typename Match>
__attribute__((target("avx2"))) std::size_t FilteredWide(std::string_view text, std::string_view candidate) {
  if (text.empty() || text.size() > candidate.size()) return kNotFound;
  const char* const data = candidate.data();
  const std::size_t last = text.size() - 1;
  const std::size_t starts = candidate.size() - last;
  const __m256i firstChar = _mm256_set1_epi8(text[0]), firstCase = _mm256_set1_epi8(CaseBitFor<Match>(text[0]));
  const __m256i lastChar = _mm256_set1_epi8(text[last]), lastCase = _mm256_set1_epi8(CaseBitFor<Match>(text[last]));
  std::size_t at = 0;
  for (; at + 32 <= starts; at += 32) {
    const __m256i firsts = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at)), firstCase);
    const __m256i lasts =
        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + last)), lastCase);
    const auto hits = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(firsts, firstChar), _mm256_cmpeq_epi8(lasts, lastChar))));
    if (const std::size_t start = FirstMatchAmong<Match>(hits, at, data, text); start != kNotFound) return start;
  }
  return Filtered<Match>(text, candidate, at);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The fastest filter this processor has.
template <typename Match>
std::size_t Find(std::string_view text, std::string_view candidate) {
#if KALEIDEX_HAS_AVX2_FILTER
  if (HasAvx2()) return FilteredWide<Match>(text, candidate);
#endif
#if defined(__SSE2__)
  return Filtered<Match>(text, candidate, 0);
#else
  return Scalar<Match>(text, candidate);
#endif
}

}  // namespace

std::size_t FindSubstringScalar(std::string_view text, std::string_view candidate) {
  return Scalar<ExactMatch>(text, candidate);
}

std::size_t FindSubstringLoweredScalar(std::string_view text, std::string_view candidate) {
  return Scalar<LoweredMatch>(text, candidate);
}

std::size_t FindSubstring(std::string_view text, std::string_view candidate) { return Find<ExactMatch>(text, candidate); }

std::size_t FindSubstringLowered(std::string_view text, std::string_view candidate) {
  return Find<LoweredMatch>(text, candidate);
}
