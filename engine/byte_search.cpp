// Byte pattern search. The prefilter compares two bytes of the pattern at once over 32
// positions; candidates are verified through the fold table.
#include "engine/byte_search.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAGFEGER_X86_SIMD 1
#endif

namespace tagfeger {
namespace {

constexpr std::size_t kBlock = 32;

// Rough frequency of bytes in markup and European text, most common first. Bytes not listed
// are taken as rare. The prefilter looks for the two rarest bytes of a pattern.
constexpr std::string_view kCommonBytes =
    " etaoinsrhldcumfpgwybvkxjqz<>/=\"\n.-,:;'_0123456789#&!?()\t\rETAOINSRHLDCUMFPGWYBVKXJQZ";

}  // namespace

int Commonness(std::uint8_t b, const std::uint8_t* fold) {
  int best = 0;
  for (std::size_t i = 0; i < kCommonBytes.size(); ++i) {
    if (fold[static_cast<std::uint8_t>(kCommonBytes[i])] == fold[b]) {
      best = static_cast<int>(kCommonBytes.size() - i);
      break;
    }
  }
  return best;
}

std::uint8_t Partner(std::uint8_t b, const std::uint8_t* fold) {
  for (int c = 0; c < 256; ++c) {
    if (c != b && fold[c] == fold[b]) return static_cast<std::uint8_t>(c);
  }
  return b;
}

namespace {

struct PrefilterBytes {
  std::uint8_t a1, b1, a2, b2;
  std::size_t o1, o2;
};

#ifdef TAGFEGER_X86_SIMD
// Returns the first block start in [start, last] whose candidate mask is not zero, with the
// mask, or a value above `last` when there is none.
__attribute__((target("avx2"))) std::size_t ScanAvx2(const std::uint8_t* hay, std::size_t start,
                                                     std::size_t last, const PrefilterBytes& p,
                                                     std::uint32_t& mask) {
  const __m256i a1 = _mm256_set1_epi8(static_cast<char>(p.a1));
  const __m256i b1 = _mm256_set1_epi8(static_cast<char>(p.b1));
  const __m256i a2 = _mm256_set1_epi8(static_cast<char>(p.a2));
  const __m256i b2 = _mm256_set1_epi8(static_cast<char>(p.b2));
  for (; start <= last; start += kBlock) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + start + p.o1));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + start + p.o2));
    const __m256i m1 = _mm256_or_si256(_mm256_cmpeq_epi8(x, a1), _mm256_cmpeq_epi8(x, b1));
    const __m256i m2 = _mm256_or_si256(_mm256_cmpeq_epi8(y, a2), _mm256_cmpeq_epi8(y, b2));
    const auto k = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(m1, m2)));
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

std::size_t ScanSse2(const std::uint8_t* hay, std::size_t start, std::size_t last,
                     const PrefilterBytes& p, std::uint32_t& mask) {
  const __m128i a1 = _mm_set1_epi8(static_cast<char>(p.a1));
  const __m128i b1 = _mm_set1_epi8(static_cast<char>(p.b1));
  const __m128i a2 = _mm_set1_epi8(static_cast<char>(p.a2));
  const __m128i b2 = _mm_set1_epi8(static_cast<char>(p.b2));
  auto half = [&](std::size_t at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at + p.o1));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at + p.o2));
    const __m128i m1 = _mm_or_si128(_mm_cmpeq_epi8(x, a1), _mm_cmpeq_epi8(x, b1));
    const __m128i m2 = _mm_or_si128(_mm_cmpeq_epi8(y, a2), _mm_cmpeq_epi8(y, b2));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(m1, m2)));
  };
  for (; start <= last; start += kBlock) {
    const std::uint32_t k = half(start) | (half(start + 16) << 16);
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

// As above for one offset and up to four bytes (repeat a byte to use fewer).
__attribute__((target("avx2"))) std::size_t ScanAny4Avx2(const std::uint8_t* hay,
                                                         std::size_t start, std::size_t last,
                                                         const std::uint8_t* v,
                                                         std::uint32_t& mask) {
  const __m256i v0 = _mm256_set1_epi8(static_cast<char>(v[0]));
  const __m256i v1 = _mm256_set1_epi8(static_cast<char>(v[1]));
  const __m256i v2 = _mm256_set1_epi8(static_cast<char>(v[2]));
  const __m256i v3 = _mm256_set1_epi8(static_cast<char>(v[3]));
  for (; start <= last; start += kBlock) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(hay + start));
    const __m256i m = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(x, v0), _mm256_cmpeq_epi8(x, v1)),
        _mm256_or_si256(_mm256_cmpeq_epi8(x, v2), _mm256_cmpeq_epi8(x, v3)));
    const auto k = static_cast<std::uint32_t>(_mm256_movemask_epi8(m));
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

std::size_t ScanAny4Sse2(const std::uint8_t* hay, std::size_t start, std::size_t last,
                         const std::uint8_t* v, std::uint32_t& mask) {
  const __m128i v0 = _mm_set1_epi8(static_cast<char>(v[0]));
  const __m128i v1 = _mm_set1_epi8(static_cast<char>(v[1]));
  const __m128i v2 = _mm_set1_epi8(static_cast<char>(v[2]));
  const __m128i v3 = _mm_set1_epi8(static_cast<char>(v[3]));
  auto half = [&](std::size_t at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at));
    const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, v0), _mm_cmpeq_epi8(x, v1)),
                                   _mm_or_si128(_mm_cmpeq_epi8(x, v2), _mm_cmpeq_epi8(x, v3)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(m));
  };
  for (; start <= last; start += kBlock) {
    const std::uint32_t k = half(start) | (half(start + 16) << 16);
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

using ScanFn = std::size_t (*)(const std::uint8_t*, std::size_t, std::size_t,
                               const PrefilterBytes&, std::uint32_t&);

ScanFn ChooseScan() {
  static const ScanFn fn = __builtin_cpu_supports("avx2") ? ScanAvx2 : ScanSse2;
  return fn;
}
#endif

}  // namespace

std::uint32_t FindAnyOf4(const std::uint8_t* hay, std::size_t size, std::size_t& start,
                         const std::uint8_t* values) {
#ifdef TAGFEGER_X86_SIMD
  using Fn = std::size_t (*)(const std::uint8_t*, std::size_t, std::size_t, const std::uint8_t*,
                             std::uint32_t&);
  static const Fn scan = __builtin_cpu_supports("avx2") ? ScanAny4Avx2 : ScanAny4Sse2;
  if (start + kBlock <= size) {
    std::uint32_t mask = 0;
    const std::size_t found = scan(hay, start, size - kBlock, values, mask);
    start = found;
    if (found <= size - kBlock) return mask;
  }
#endif
  for (; start < size; start += kBlock) {
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < kBlock && start + k < size; ++k) {
      const std::uint8_t b = hay[start + k];
      if (b == values[0] || b == values[1] || b == values[2] || b == values[3]) mask |= 1u << k;
    }
    if (mask != 0) return mask;
  }
  return 0;
}

ByteFinder::ByteFinder(const BytePattern& pattern, std::string_view hay)
    : pattern_(pattern),
      hay_(reinterpret_cast<const std::uint8_t*>(hay.data())),
      n_(hay.size()),
      m_(pattern.folded.size()),
      fold_(pattern.fold->data()) {
  const auto* folded = reinterpret_cast<const std::uint8_t*>(pattern.folded.data());
  // Pick the two rarest offsets; ties go to the later offset, which spreads them apart.
  std::size_t best = 0, second = 0;
  int bestRank = 1 << 30, secondRank = 1 << 30;
  for (std::size_t i = 0; i < m_; ++i) {
    const int rank = Commonness(folded[i], fold_);
    if (rank <= bestRank) {
      second = best;
      secondRank = bestRank;
      best = i;
      bestRank = rank;
    } else if (rank <= secondRank) {
      second = i;
      secondRank = rank;
    }
  }
  if (m_ == 1) second = best;
  auto probe = [&](std::size_t offset) {
    return PairPrefilter::Probe{offset, folded[offset], Partner(folded[offset], fold_)};
  };
  prefilter_ = PairPrefilter(probe(best), probe(second));
}

bool ByteFinder::Verify(std::size_t pos) const {
  const std::uint8_t* h = hay_ + pos;
  const auto* p = reinterpret_cast<const std::uint8_t*>(pattern_.folded.data());
  if (fold_ == IdentityFold().data()) return std::memcmp(h, p, m_) == 0;
  for (std::size_t i = 0; i < m_; ++i) {
    if (fold_[h[i]] != p[i]) return false;
  }
  return true;
}

std::size_t ByteFinder::Next(std::size_t from) {
  if (firstFrom_ == kNotFound) firstFrom_ = from;
  if (from >= n_ || n_ - from < m_) return kNotFound;
  return useKmp_ ? NextByKmp(from) : NextByPrefilter(from);
}

std::size_t ByteFinder::NextByPrefilter(std::size_t from) {
  if (blockStart_ != kNotFound && from >= blockStart_ && from < blockStart_ + kBlock) {
    blockMask_ &= ~0u << (from - blockStart_);
  } else if (!LoadBlock(from)) {
    return kNotFound;
  }
  for (;;) {
    while (blockMask_ != 0) {
      const std::size_t pos = blockStart_ + static_cast<std::size_t>(std::countr_zero(blockMask_));
      blockMask_ &= blockMask_ - 1;
      verifyWork_ += m_;
      if (Verify(pos)) return pos;
    }
    const std::size_t nextBlock = blockStart_ + kBlock;
    // A verification budget of a few bytes per byte passed keeps the prefilter fast on real
    // text; a pattern that keeps failing late (say "aaaab" in "aaaa...") exceeds it, and the
    // rest of the document is scanned by KMP, which is linear whatever the input.
    if (verifyWork_ > 4 * (nextBlock - firstFrom_) + 4096) {
      useKmp_ = true;
      fail_ = FailureFunction(pattern_.folded);
      kmpPos_ = nextBlock;
      kmpState_ = 0;
      return NextByKmp(nextBlock);
    }
    if (!LoadBlock(nextBlock)) return kNotFound;
  }
}

bool ByteFinder::LoadBlock(std::size_t start) {
  if (prefilter_.Load(hay_, n_, n_ - m_, start, blockStart_, blockMask_)) return true;
  blockStart_ = kNotFound;
  return false;
}

std::uint32_t PairPrefilter::ScalarMask(const std::uint8_t* hay, std::size_t lastPos,
                                        std::size_t blockStart) const {
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < kBlock && blockStart + k <= lastPos; ++k) {
    const std::uint8_t x = hay[blockStart + k + first_.offset];
    const std::uint8_t y = hay[blockStart + k + second_.offset];
    if ((x == first_.a || x == first_.b) && (y == second_.a || y == second_.b)) mask |= 1u << k;
  }
  return mask;
}

bool PairPrefilter::Load(const std::uint8_t* hay, std::size_t n, std::size_t lastPos,
                         std::size_t start, std::size_t& blockStart, std::uint32_t& mask) const {
#ifdef TAGFEGER_X86_SIMD
  const std::size_t reach = std::max(first_.offset, second_.offset) + kBlock;
  if (start <= lastPos && start + reach <= n) {
    const std::size_t lastVector = n - reach;
    const PrefilterBytes bytes{first_.a, first_.b, second_.a, second_.b, first_.offset,
                               second_.offset};
    std::uint32_t found = 0;
    const std::size_t at = ChooseScan()(hay, start, lastVector, bytes, found);
    if (at <= lastVector) {
      blockStart = at;
      const std::size_t keep = lastPos - at + 1;
      mask = keep < kBlock ? found & ((1u << keep) - 1) : found;
      if (mask != 0) return true;
      start = at + kBlock;
    } else {
      start = at;
    }
  }
#endif
  for (; start <= lastPos; start += kBlock) {
    blockStart = start;
    mask = ScalarMask(hay, lastPos, start);
    if (mask != 0) return true;
  }
  return false;
}

std::size_t ByteFinder::NextByKmp(std::size_t from) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(pattern_.folded.data());
  // Drop partial matches that began before `from`; jump when `from` lies ahead.
  if (from >= kmpPos_) {
    kmpPos_ = from;
    kmpState_ = 0;
  } else {
    while (kmpState_ > 0 && kmpPos_ - kmpState_ < from) kmpState_ = fail_[kmpState_];
  }
  while (kmpPos_ < n_) {
    const std::uint8_t c = fold_[hay_[kmpPos_++]];
    while (kmpState_ > 0 && c != p[kmpState_]) kmpState_ = fail_[kmpState_];
    if (c == p[kmpState_]) ++kmpState_;
    if (kmpState_ == m_) {
      const std::size_t pos = kmpPos_ - m_;
      kmpState_ = fail_[kmpState_];
      return pos;
    }
  }
  return kNotFound;
}

#ifdef TAGFEGER_X86_SIMD
namespace {

__attribute__((target("avx2"))) std::uint64_t BracketMaskAvx2(const std::uint8_t* p) {
  const __m256i lt = _mm256_set1_epi8('<');
  const __m256i gt = _mm256_set1_epi8('>');
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const auto low = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(x, lt), _mm256_cmpeq_epi8(x, gt))));
  const auto high = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(y, lt), _mm256_cmpeq_epi8(y, gt))));
  return low | (std::uint64_t{high} << 32);
}

std::uint64_t BracketMaskSse2(const std::uint8_t* p) {
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i gt = _mm_set1_epi8('>');
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
    const auto bits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lt), _mm_cmpeq_epi8(x, gt))));
    mask |= std::uint64_t{bits} << (16 * part);
  }
  return mask;
}

}  // namespace
#endif

std::uint64_t AngleBracketMask(const char* data, std::size_t from, std::size_t size) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(data);
#ifdef TAGFEGER_X86_SIMD
  static const auto scan = __builtin_cpu_supports("avx2") ? BracketMaskAvx2 : BracketMaskSse2;
  if (from + 64 <= size) return scan(s + from);
#endif
  std::uint64_t mask = 0;
  for (std::size_t k = 0; k < 64 && from + k < size; ++k) {
    if (s[from + k] == '<' || s[from + k] == '>') mask |= std::uint64_t{1} << k;
  }
  return mask;
}

}  // namespace tagfeger
