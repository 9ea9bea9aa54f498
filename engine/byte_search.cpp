// Byte pattern search. The prefilter compares two bytes of the pattern at once over 32
// positions; candidates are verified through the fold table.
#include "engine/byte_search.h"

#include <bit>
#include <cstring>

#include "engine/simd_blocks.h"

namespace tagfeger {
namespace {

constexpr std::size_t kBlock = simd::kBlock;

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

using simd::Avx2Blocks;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

// The scans below return the first block start in [start, last] whose candidate mask is not
// zero, with the mask, or a value above `last` when there is none.

template <class Blocks>
std::size_t ScanPairs(const std::uint8_t* hay, std::size_t start, std::size_t last,
                      const PairPrefilter::Probe& first, const PairPrefilter::Probe& second,
                      std::uint32_t& mask) {
  for (; start <= last; start += kBlock) {
    const std::uint32_t k = Blocks::Match(hay + start + first.offset, first.a, first.b) &
                            Blocks::Match(hay + start + second.offset, second.a, second.b);
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

TAGFEGER_BLOCK_SCAN_AVX2 std::size_t ScanPairsAvx2(const std::uint8_t* hay, std::size_t start,
                                                   std::size_t last,
                                                   const PairPrefilter::Probe& first,
                                                   const PairPrefilter::Probe& second,
                                                   std::uint32_t& mask) {
  return ScanPairs<Avx2Blocks>(hay, start, last, first, second, mask);
}

// As above for one offset and up to four bytes (repeat a byte to use fewer).
template <class Blocks>
std::size_t ScanAnyOf4(const std::uint8_t* hay, std::size_t start, std::size_t last,
                       const std::uint8_t* v, std::uint32_t& mask) {
  for (; start <= last; start += kBlock) {
    const std::uint32_t k = Blocks::Match(hay + start, v[0], v[1], v[2], v[3]);
    if (k != 0) {
      mask = k;
      return start;
    }
  }
  return start;
}

TAGFEGER_BLOCK_SCAN_AVX2 std::size_t ScanAnyOf4Avx2(const std::uint8_t* hay, std::size_t start,
                                                    std::size_t last, const std::uint8_t* v,
                                                    std::uint32_t& mask) {
  return ScanAnyOf4<Avx2Blocks>(hay, start, last, v, mask);
}

}  // namespace

std::uint32_t FindAnyOf4(const std::uint8_t* hay, std::size_t size, std::size_t& start,
                         const std::uint8_t* values, SimdLevel level) {
  if (start + kBlock <= size) {
    const auto scan =
        simd::ForLevel(level, ScanAnyOf4<ScalarBlocks>, ScanAnyOf4<Sse2Blocks>, ScanAnyOf4Avx2);
    std::uint32_t mask = 0;
    const std::size_t found = scan(hay, start, size - kBlock, values, mask);
    start = found;
    if (found <= size - kBlock) return mask;
  }
  for (; start < size; start += kBlock) {
    const std::uint32_t mask = ScalarBlocks::MatchFirst(hay + start, std::min(kBlock, size - start),
                                                        values[0], values[1], values[2], values[3]);
    if (mask != 0) return mask;
  }
  return 0;
}

ByteFinder::ByteFinder(const BytePattern& pattern, std::string_view hay, SimdLevel level)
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
  prefilter_ = PairPrefilter(probe(best), probe(second), level);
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

PairPrefilter::PairPrefilter(Probe first, Probe second, SimdLevel level)
    : first_(first),
      second_(second),
      scan_(simd::ForLevel<Scan>(level, ScanPairs<ScalarBlocks>, ScanPairs<Sse2Blocks>,
                                 ScanPairsAvx2)) {}

std::uint32_t PairPrefilter::TailMask(const std::uint8_t* hay, std::size_t lastPos,
                                      std::size_t blockStart) const {
  const std::size_t count = std::min(kBlock, lastPos - blockStart + 1);
  return ScalarBlocks::MatchFirst(hay + blockStart + first_.offset, count, first_.a, first_.b) &
         ScalarBlocks::MatchFirst(hay + blockStart + second_.offset, count, second_.a, second_.b);
}

bool PairPrefilter::Load(const std::uint8_t* hay, std::size_t n, std::size_t lastPos,
                         std::size_t start, std::size_t& blockStart, std::uint32_t& mask) const {
  const std::size_t reach = std::max(first_.offset, second_.offset) + kBlock;
  if (start <= lastPos && start + reach <= n) {
    // A block's last byte may be read (reach) and its first position must take an occurrence
    // (lastPos): for a pattern longer than a block the second ends the scan first.
    const std::size_t lastVector = std::min(n - reach, lastPos);
    std::uint32_t found = 0;
    const std::size_t at = scan_(hay, start, lastVector, first_, second_, found);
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
  // The blocks that a whole-block read would run past the document's end.
  for (; start <= lastPos; start += kBlock) {
    blockStart = start;
    mask = TailMask(hay, lastPos, start);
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

}  // namespace tagfeger
