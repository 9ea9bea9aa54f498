// The division of a document into tag and text segments, and the protected comparison
// operators that are neither delimiters nor part of any occurrence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/simd_level.h"

namespace tagfeger {

enum class SegmentKind : std::uint8_t { Text = 0, Tag = 1 };

// Walks a document once, from the first byte to the last, and reports in document order
// where segments begin and which bytes form protected operators. The document starts with a
// text segment at 0, which is not reported.
class DivisionScanner {
 public:
  struct Event {
    enum class Type : std::uint8_t { SegmentStart, Protected } type;
    SegmentKind kind;   // SegmentStart: the kind of the segment that begins at `begin`
    std::size_t begin;  // SegmentStart: first byte; Protected: first byte of the operator
    std::size_t end;    // Protected: one past the operator's last byte
  };

  // `level` must not lie above SupportedSimdLevel().
  explicit DivisionScanner(std::string_view doc, SimdLevel level = ActiveSimdLevel())
      : doc_(doc), level_(level) {}

  // The next event, or false at the end of the document.
  bool Next(Event& event);

  // Passes blocks of 64 bytes at once while they hold no operator candidate and end before
  // `limit`; reports no event, but updates `kind` and, when a segment begins in them,
  // `segmentStart`. Returns false, changing nothing, when the next block needs the full scan.
  bool SkipBlocks(std::size_t limit, SegmentKind& kind, std::size_t& segmentStart);

  // Length of the operator candidate whose angle bracket stands at `op`: 3 for " < " and
  // " > ", 4 for " <= " and " >= ", 0 when there is none.
  std::size_t CandidateLength(std::size_t op) const;
  // Whether the candidate at `op` is protected. Candidates must be passed in document order,
  // the earlier members of a run of operators that share blanks before the later ones.
  bool ResolveProtected(std::size_t op, std::size_t length);

 private:
  std::size_t NextBracket();

  std::string_view doc_;
  SimdLevel level_;
  std::size_t pos_ = 0;
  std::size_t maskBase_ = 0;  // bit k of mask_: a bracket at maskBase_ + k, from pos_ on
  std::uint64_t mask_ = 0;
  bool maskLoaded_ = false;
  SegmentKind state_ = SegmentKind::Text;
  // Protection of a run of operators that share blanks depends on its neighbours; these
  // carry the previous operator's state from one to the next.
  std::size_t chainNextOp_ = static_cast<std::size_t>(-1);
  bool chainLeft_[5] = {};
};

// Yields the stretches that occurrences must lie in wholly: the bytes of segments of one kind,
// split at protected operators, in document order, never empty.
class PieceScanner {
 public:
  // `level` must not lie above SupportedSimdLevel().
  PieceScanner(std::string_view doc, SegmentKind wanted, SimdLevel level = ActiveSimdLevel())
      : scanner_(doc, level), size_(doc.size()), wanted_(wanted) {}
  // The next piece. Pieces that end before `skipBefore` may be passed over without being
  // reported, which lets the caller jump to the next occurrence cheaply.
  bool Next(std::size_t& begin, std::size_t& end, std::size_t skipBefore = 0);

 private:
  DivisionScanner scanner_;
  std::size_t size_;
  SegmentKind wanted_;
  SegmentKind current_ = SegmentKind::Text;
  std::size_t pieceStart_ = 0;
  bool done_ = false;
};

// Decides, for occurrences found anywhere in a document, whether they lie wholly in one
// piece, by looking only at the markup around them: the nearest delimiter before an
// occurrence and the brackets inside it. Queries must come in document order. Gives up
// (Unknown) on pathological input, a long run of operators sharing blanks or too much
// scanning, so that the caller can turn to PieceScanner, which is linear whatever the input.
class LocalDivision {
 public:
  enum class Verdict : std::uint8_t { Inside, Outside, Unknown };

  // `level` must not lie above SupportedSimdLevel().
  LocalDivision(std::string_view doc, SegmentKind wanted, SimdLevel level = ActiveSimdLevel())
      : doc_(doc), wanted_(wanted), level_(level) {}
  Verdict Check(std::size_t pos, std::size_t length);

 private:
  enum class Role : std::uint8_t { Opener, Closer, Other, Unknown };
  Role RoleAt(std::size_t i);
  bool KindAt(std::size_t pos, SegmentKind& kind);

  std::string_view doc_;
  SegmentKind wanted_;
  SimdLevel level_;  // passed on to the probes, so that making one asks nothing
  // Below knownPos_ everything was classified: the kind in force at knownPos_.
  std::size_t knownPos_ = 0;
  SegmentKind knownKind_ = SegmentKind::Text;
  std::size_t work_ = 0;  // bytes looked at, against a budget proportional to the document
};

// One pair of the division: a tag segment (empty in the first pair) and the text after it.
struct SegmentPair {
  std::string_view TagSegment;
  std::string_view TextSegment;
};

// The division of a document into pairs; writing every TagSegment and TextSegment in order
// gives back the document. There is one pair per tag opener, plus the first. `level` must not
// lie above SupportedSimdLevel().
std::vector<SegmentPair> Divide(std::string_view doc, SimdLevel level = ActiveSimdLevel());

}  // namespace tagfeger
