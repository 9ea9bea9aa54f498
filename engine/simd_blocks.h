// Bit masks of the bytes of a block that equal one of a few given bytes, once per vector level;
// the block scans of the engine are written once over them. Only for engine/*.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/simd_level.h"

#ifdef TAGFEGER_X86_SIMD
#include <immintrin.h>
#endif

// Put on the function that instantiates a block scan for AVX2: it inlines the whole scan into
// itself, so the compares run in the loop without a call, inside a function that may use the
// instruction set (a template cannot carry the attribute for one level only).
#ifdef TAGFEGER_X86_SIMD
#define TAGFEGER_BLOCK_SCAN_AVX2 __attribute__((target("avx2"), flatten))
#else
#define TAGFEGER_BLOCK_SCAN_AVX2 __attribute__((flatten))
#endif

namespace tagfeger::simd {

inline constexpr std::size_t kBlock = 32;

// Each level's Match(p, bytes...) returns bit k set when p[k], k below 32, equals one of
// `bytes`. It reads 32 bytes from p; the caller makes sure they lie in the document.

// Plain C++: the reference for the others, and the one level built everywhere.
struct ScalarBlocks {
  template <class... Bytes>
  [[gnu::always_inline]] static std::uint32_t Match(const std::uint8_t* p, Bytes... bytes) {
    return MatchFirst(p, kBlock, bytes...);
  }

  // As Match, for the first `count` bytes only (at most 32): the tails of the other levels.
  template <class... Bytes>
  [[gnu::always_inline]] static std::uint32_t MatchFirst(const std::uint8_t* p, std::size_t count,
                                                         Bytes... bytes) {
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t c = p[k];
      if (((c == static_cast<std::uint8_t>(bytes)) || ...)) mask |= std::uint32_t{1} << k;
    }
    return mask;
  }
};

#ifdef TAGFEGER_X86_SIMD
struct Sse2Blocks {
  template <class... Bytes>
  [[gnu::always_inline]] static std::uint32_t Match(const std::uint8_t* p, Bytes... bytes) {
    return Half(p, bytes...) | (Half(p + 16, bytes...) << 16);
  }

 private:
  template <class... Bytes>
  [[gnu::always_inline]] static std::uint32_t Half(const std::uint8_t* p, Bytes... bytes) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i any = _mm_setzero_si128();
    ((any = _mm_or_si128(any, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(bytes))))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(any));
  }
};

// Not always_inline: the scan templates that call it are compiled for no particular
// instruction set before TAGFEGER_BLOCK_SCAN_AVX2 inlines them and this into an AVX2 function.
struct Avx2Blocks {
  template <class... Bytes>
  __attribute__((target("avx2"))) static std::uint32_t Match(const std::uint8_t* p,
                                                             Bytes... bytes) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    __m256i any = _mm256_setzero_si256();
    ((any = _mm256_or_si256(any, _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(bytes))))),
     ...);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(any));
  }
};
#else
// Without the vector code every level runs the plain one, so the scans need no branches.
using Sse2Blocks = ScalarBlocks;
using Avx2Blocks = ScalarBlocks;
#endif

// The instantiation of a scan for `level`, out of the three given.
template <class Fn>
constexpr Fn ForLevel(SimdLevel level, Fn scalar, Fn sse2, Fn avx2) {
  switch (level) {
    case SimdLevel::Avx2:
      return avx2;
    case SimdLevel::Sse2:
      return sse2;
    case SimdLevel::Scalar:
      break;
  }
  return scalar;
}

// Match over 64 bytes: bit k for p[k], k below 64.
template <class Blocks, class... Bytes>
[[gnu::always_inline]] inline std::uint64_t Match64(const std::uint8_t* p, Bytes... bytes) {
  return Blocks::Match(p, bytes...) | (std::uint64_t{Blocks::Match(p + kBlock, bytes...)} << 32);
}

// Match64 for the first `count` bytes only (at most 64), in plain C++.
template <class... Bytes>
std::uint64_t MatchFirst64(const std::uint8_t* p, std::size_t count, Bytes... bytes) {
  const std::size_t low = count < kBlock ? count : kBlock;
  const std::uint64_t high =
      count > kBlock ? ScalarBlocks::MatchFirst(p + kBlock, count - kBlock, bytes...) : 0;
  return ScalarBlocks::MatchFirst(p, low, bytes...) | (high << 32);
}

}  // namespace tagfeger::simd
