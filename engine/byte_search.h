// Finds a byte pattern in a document: a vectorised two-byte prefilter, and a
// Knuth-Morris-Pratt scan once verification stops paying off, so the worst case stays linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/pattern.h"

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

class ByteFinder {
 public:
  // `pattern` must outlive the finder and must not be empty.
  ByteFinder(const BytePattern& pattern, std::string_view hay);

  // Start of the leftmost occurrence at or after `from`, or kNotFound. Each call's `from` must
  // lie beyond the position the previous call returned; together they run in time linear in the document's length.
  std::size_t Next(std::size_t from);

  // Bytes an occurrence covers (always the pattern's length here).
  std::size_t MatchLength(std::size_t /*pos*/) const { return m_; }
  std::size_t MaxMatchLength() const { return m_; }

 private:
  std::size_t NextByPrefilter(std::size_t from);
  std::size_t NextByKmp(std::size_t from);
  bool LoadBlock(std::size_t start);  // first block from `start` with candidates
  std::uint32_t ScalarMask(std::size_t blockStart) const;
  bool Verify(std::size_t pos) const;

  const BytePattern& pattern_;
  const std::uint8_t* hay_;
  std::size_t n_;
  std::size_t m_;
  const std::uint8_t* fold_;

  // Prefilter: the two rarest offsets of the pattern and the bytes that may stand there.
  std::size_t offset1_ = 0, offset2_ = 0;
  std::uint8_t first1_ = 0, second1_ = 0, first2_ = 0, second2_ = 0;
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
std::uint32_t FindAnyOf4(const std::uint8_t* hay, std::size_t size, std::size_t& start,
                         const std::uint8_t* values);

// Bit k set when data[from + k] is '<' or '>', for k below 64 and from + k below size.
std::uint64_t AngleBracketMask(const char* data, std::size_t from, std::size_t size);

// Masks of '<', '>', ' ' and '=' over the 64 bytes data[from, from + 64), which must exist.
struct MarkupMasks {
  std::uint64_t lt, gt, blank, equals;
};
MarkupMasks MarkupMasks64(const char* data, std::size_t from);

}  // namespace tagfeger
