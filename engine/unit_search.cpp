// Unit pattern search over UTF-8 with Unicode simple case folding.
#include "engine/unit_search.h"

#include <algorithm>
#include <bit>

#include "util/unicode_case.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

// Width of a prefilter block: bit k of blockMask_ stands for the byte at blockStart_ + k, and the
// table scan and NextByPrefilter step by this many bytes.
constexpr std::size_t kBlock = 32;

// Case-folds a decoded haystack unit so that it can be compared with the pattern's units.
char32_t FoldedUnit(const utf8::Unit& unit) { return utf8::FoldedValue(unit, SimpleCaseFold); }

}  // namespace

UnitFinder::UnitFinder(const UnitPattern& pattern, std::string_view hay, SimdLevel level)
    : pattern_(pattern),
      hay_(reinterpret_cast<const std::uint8_t*>(hay.data())),
      n_(hay.size()),
      m_(pattern.units.size()),
      level_(level) {
  const auto& first = pattern.firstBytes;
  useTable_ = first.size() > 4;
  // With fewer than four first bytes, the last one is repeated, so FindAnyOf4 always gets four
  // real candidates; for example {'a','b'} gives a, b, b, b.
  for (std::size_t i = 0; i < 4; ++i) firstBytes_[i] = first[std::min(i, first.size() - 1)];
  for (std::uint8_t b : first) firstByteTable_[b] = true;
  // Probe the two rarest fixed bytes, as the byte search does.
  const UnitPattern::FixedByte* best = nullptr;
  const UnitPattern::FixedByte* second = nullptr;
  // A fixed byte ranks by the more common of its two alternatives a and b; a lower rank is rarer.
  auto rank = [](const UnitPattern::FixedByte& f) {
    return std::max(Commonness(f.a, IdentityFold().data()), Commonness(f.b, IdentityFold().data()));
  };
  for (const auto& fixed : pattern.fixedBytes) {
    // With <=, a later fixed byte of equal rank displaces the earlier one.
    if (best == nullptr || rank(fixed) <= rank(*best)) {
      second = best;
      best = &fixed;
    } else if (second == nullptr || rank(fixed) <= rank(*second)) {
      second = &fixed;
    }
  }
  if (best != nullptr) {
    // With a single fixed byte, both probes of the pair prefilter use it.
    if (second == nullptr) second = best;
    usePairs_ = true;
    pairs_ = PairPrefilter({best->offset, best->a, best->b}, {second->offset, second->a, second->b},
                           level);
  }
}

bool UnitFinder::VerifyAt(std::size_t pos, std::size_t& length) const {
  const std::uint8_t* end = hay_ + n_;
  // Prefilter hits can be any byte, and a continuation byte inside a sequence cannot start a unit.
  if (utf8::IsContinuation(hay_[pos]) && utf8::InsideSequence(hay_, end, pos)) return false;
  const std::uint8_t* p = hay_ + pos;
  for (char32_t expected : pattern_.units) {
    if (p >= end) return false;
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    if (FoldedUnit(unit) != expected) return false;
    p += unit.size;
  }
  // Haystack bytes consumed, which can differ from the pattern's own byte length after folding.
  length = static_cast<std::size_t>(p - (hay_ + pos));
  return true;
}

bool UnitFinder::LoadBlock(std::size_t start) {
  if (usePairs_) {
    const std::size_t reach = pairs_.Reach();
    // A document shorter than the pair prefilter's reach loads no block, so it yields no match on
    // this path.
    return n_ >= reach && pairs_.Load(hay_, n_, n_ - reach, start, blockStart_, blockMask_);
  }
  if (useTable_) {
    for (; start < n_; start += kBlock) {
      std::uint32_t mask = 0;
      // The last block stops at n_, so its mask has no bits past the document.
      for (std::size_t k = 0; k < kBlock && start + k < n_; ++k) {
        if (firstByteTable_[hay_[start + k]]) mask |= 1u << k;
      }
      if (mask != 0) {
        blockStart_ = start;
        blockMask_ = mask;
        return true;
      }
    }
    return false;
  }
  // blockStart_ is set to start, so the returned mask is read as bits counted from start.
  blockMask_ = FindAnyOf4(hay_, n_, start, firstBytes_, level_);
  blockStart_ = start;
  return blockMask_ != 0;
}

std::size_t UnitFinder::Next(std::size_t from) {
  // The first call's `from` is the base of the verification budget.
  if (firstFrom_ == kNotFound) firstFrom_ = from;
  if (from >= n_) return kNotFound;
  return useKmp_ ? NextByKmp(from) : NextByPrefilter(from);
}

std::size_t UnitFinder::NextByPrefilter(std::size_t from) {
  // A `from` inside the loaded block keeps the block and clears the bits below it; for example,
  // blockStart_ 64 and from 70 clear bits 0 to 5.
  if (blockStart_ != kNotFound && from >= blockStart_ && from < blockStart_ + kBlock) {
    blockMask_ &= ~0u << (from - blockStart_);
  } else if (!LoadBlock(from)) {
    blockStart_ = kNotFound;
    return kNotFound;
  }
  for (;;) {
    while (blockMask_ != 0) {
      const std::size_t pos = blockStart_ + static_cast<std::size_t>(std::countr_zero(blockMask_));
      blockMask_ &= blockMask_ - 1;
      // Each verification is charged the pattern's full unit count.
      verifyWork_ += m_;
      std::size_t length = 0;
      if (VerifyAt(pos, length)) {
        lastLength_ = length;
        return pos;
      }
    }
    const std::size_t nextBlock = blockStart_ + kBlock;
    // Same budget as the byte search: past it, Knuth-Morris-Pratt keeps the scan linear.
    if (verifyWork_ > 4 * (nextBlock - firstFrom_) + 4096) {
      useKmp_ = true;
      fail_ = FailureFunction(pattern_.units);
      unitStarts_.assign(m_, 0);
      // Candidates before nextBlock have already been verified, so Knuth-Morris-Pratt starts
      // there.
      kmpPos_ = nextBlock;
      kmpState_ = 0;
      return NextByKmp(nextBlock);
    }
    if (!LoadBlock(nextBlock)) {
      blockStart_ = kNotFound;
      return kNotFound;
    }
  }
}

std::size_t UnitFinder::NextByKmp(std::size_t from) {
  const std::uint8_t* end = hay_ + n_;
  auto startOfPartial = [&] { return unitStarts_[(unitsRead_ - kmpState_) % m_]; };
  // A `from` at or past kmpPos_ restarts the automaton at the next unit start; an earlier `from`
  // keeps the partial match, falling back until it starts at or after `from`.
  if (from >= kmpPos_) {
    kmpPos_ = from;
    kmpState_ = 0;
    while (kmpPos_ < n_ && utf8::InsideSequence(hay_, end, kmpPos_)) ++kmpPos_;
  } else {
    while (kmpState_ > 0 && startOfPartial() < from) kmpState_ = fail_[kmpState_];
  }
  const auto& p = pattern_.units;
  while (kmpPos_ < n_) {
    const utf8::Unit unit = utf8::DecodeUnit(hay_ + kmpPos_, end);
    const char32_t c = FoldedUnit(unit);
    // Records the unit's start before advancing, so the ring can give a match's start.
    unitStarts_[unitsRead_ % m_] = kmpPos_;
    ++unitsRead_;
    kmpPos_ += unit.size;
    while (kmpState_ > 0 && c != p[kmpState_]) kmpState_ = fail_[kmpState_];
    if (c == p[kmpState_]) ++kmpState_;
    if (kmpState_ == m_) {
      const std::size_t pos = startOfPartial();
      lastLength_ = kmpPos_ - pos;
      // Falls back through the failure function so that the next call can still find overlapping
      // occurrences.
      kmpState_ = fail_[kmpState_];
      return pos;
    }
  }
  return kNotFound;
}

}  // namespace tagfeger
