// Finds a byte pattern in a document: a vectorised two-byte prefilter, and a
// Knuth-Morris-Pratt scan once verification stops paying off, so the worst case stays linear.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/pattern.h"
#include "engine/simd_level.h"

namespace tagfeger {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Failure function of Knuth-Morris-Pratt over any sequence of comparable values.
template <class Seq>
std::vector<std::uint32_t> FailureFunction(const Seq& seq) {
  std::vector<std::uint32_t> fail(seq.size() + 1, 0);
  std::uint32_t k = 0;
  for (std::size_t i = 1; i < seq.size(); ++i) {
    while (k > 0 && seq[i] != seq[k]) k = fail[k];
    if (seq[i] == seq[k]) ++k;
    fail[i + 1] = k;
  }
  return fail;
}

// Finds candidate positions of a pattern 32 at a time: positions where two of its offsets each
// hold one of two given bytes (a letter and its case partner, or the same byte twice).
class PairPrefilter {
 public:
  struct Probe {
    std::size_t offset;
    std::uint8_t a, b;
  };

  // A default-made prefilter only serves as a placeholder: Load needs probes.
  PairPrefilter() = default;
  // `level` must not lie above SupportedSimdLevel().
  PairPrefilter(Probe first, Probe second, SimdLevel level = ActiveSimdLevel());

  // The first block of 32 positions from `start` that holds a candidate at or before lastPos:
  // sets blockStart and the candidates' bit mask (bit k: blockStart + k). False when none.
  // lastPos + the larger offset must lie inside the document.
  bool Load(const std::uint8_t* hay, std::size_t n, std::size_t lastPos, std::size_t start,
            std::size_t& blockStart, std::uint32_t& mask) const;

  std::size_t Reach() const { return std::max(first_.offset, second_.offset) + 1; }

 private:
  // Whole blocks from `start` to `last` (block starts), in steps of 32: the first start with
  // candidates, and their mask; a start above `last` when there is none.
  using Scan = std::size_t (*)(const std::uint8_t* hay, std::size_t start, std::size_t last,
                               const Probe& first, const Probe& second, std::uint32_t& mask);

  std::uint32_t TailMask(const std::uint8_t* hay, std::size_t lastPos,
                         std::size_t blockStart) const;
  Probe first_{}, second_{};
  Scan scan_ = nullptr;  // the instantiation for the chosen level
};

// How common a byte is in markup and European text (0: rare), for choosing probes.
int Commonness(std::uint8_t b, const std::uint8_t* fold);

// The byte other than b that folds like b, or b itself when there is none.
std::uint8_t Partner(std::uint8_t b, const std::uint8_t* fold);

class ByteFinder {
 public:
  // `pattern` must outlive the finder and must not be empty; `level` must not lie above
  // SupportedSimdLevel().
  ByteFinder(const BytePattern& pattern, std::string_view hay, SimdLevel level = ActiveSimdLevel());

  // Start of the leftmost occurrence at or after `from`, or kNotFound. Each call's `from` must
  // lie beyond the position the previous call returned; together they run in time linear in
  // the document's length.
  std::size_t Next(std::size_t from);

  // Bytes an occurrence covers (always the pattern's length here).
  std::size_t MatchLength(std::size_t /*pos*/) const { return m_; }
  std::size_t MaxMatchLength() const { return m_; }

 private:
  std::size_t NextByPrefilter(std::size_t from);
  std::size_t NextByKmp(std::size_t from);
  bool LoadBlock(std::size_t start);  // first block from `start` with candidates
  bool Verify(std::size_t pos) const;

  const BytePattern& pattern_;
  const std::uint8_t* hay_;
  std::size_t n_;
  std::size_t m_;
  const std::uint8_t* fold_;

  PairPrefilter prefilter_;             // on the two rarest bytes of the pattern
  std::size_t blockStart_ = kNotFound;  // candidates of 32 positions from here
  std::uint32_t blockMask_ = 0;
  std::size_t verifyWork_ = 0;
  std::size_t firstFrom_ = kNotFound;

  // Knuth-Morris-Pratt state, used after the switch.
  bool useKmp_ = false;
  std::vector<std::uint32_t> fail_;
  std::size_t kmpPos_ = 0;      // bytes of the document consumed
  std::uint32_t kmpState_ = 0;  // length of the pattern prefix matched so far
};

// Candidates for a one-byte prefilter: from `start` on, in steps of 32, finds the first block
// holding one of the four bytes `values`, moves `start` to it and returns the bit mask of those
// positions (bit k: start + k). Returns 0 when no block from `start` to `size` holds one.
// `level` must not lie above SupportedSimdLevel().
std::uint32_t FindAnyOf4(const std::uint8_t* hay, std::size_t size, std::size_t& start,
                         const std::uint8_t* values, SimdLevel level = ActiveSimdLevel());

}  // namespace tagfeger
