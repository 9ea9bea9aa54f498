// Tag openers and closers, joints ("><") and the protected operators " < ", " > ", " <= ",
// " >= ", found in one pass over the document.
#include "engine/division.h"

#include <algorithm>
#include <bit>

#include "engine/simd_blocks.h"

namespace tagfeger {
namespace {

using simd::Avx2Blocks;
using simd::Match64;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Bit k set when block[k] is '<' or '>', for k below 64.
template <class Blocks>
std::uint64_t Brackets(const std::uint8_t* block) {
  return Match64<Blocks>(block, '<', '>');
}

TAGFEGER_BLOCK_SCAN_AVX2 std::uint64_t BracketsAvx2(const std::uint8_t* block) {
  return Brackets<Avx2Blocks>(block);
}

auto BracketsFor(SimdLevel level) {
  return simd::ForLevel(level, Brackets<ScalarBlocks>, Brackets<Sse2Blocks>, BracketsAvx2);
}

// Operator kinds in the order they are protected: " < " first, then " > ", " <= ", " >= ".
int OperatorKind(char op, std::size_t length) {
  if (length == 3) return op == '<' ? 1 : 2;
  return op == '<' ? 3 : 4;
}

}  // namespace

// Length of the operator candidate whose angle bracket stands at `op`: 3 for " < " and " > ",
// 4 for " <= " and " >= ", 0 when there is none.
std::size_t DivisionScanner::CandidateLength(std::size_t op) const {
  const std::size_t n = doc_.size();
  if (op == 0 || op >= n || doc_[op - 1] != ' ') return 0;
  if (doc_[op] != '<' && doc_[op] != '>') return 0;
  if (op + 1 < n && doc_[op + 1] == ' ') return 3;
  if (op + 2 < n && doc_[op + 1] == '=' && doc_[op + 2] == ' ') return 4;
  return 0;
}

// The operators are protected scan by scan (all " < " left to right, then " > ", ...), and an
// occurrence that would reuse a character of an earlier one is not protected. Operators only
// conflict with their neighbours in a run that shares blanks, so the outcome for one operator
// depends on the one before it and at most three after it:
//   protected after scan t = protected after scan t-1, or (kind == t, the left neighbour not
//   protected after scan t, the right neighbour not protected after scan t-1).
bool DivisionScanner::ResolveProtected(std::size_t op, std::size_t length) {
  if (op != chainNextOp_) {
    // An operator that shares no blank with another is protected, and leaves nothing for
    // the next one: the common case, without the table below.
    if (CandidateLength(op + (length == 3 ? 2 : 3)) == 0) {
      chainNextOp_ = kNone;
      return true;
    }
    for (bool& flag : chainLeft_) flag = false;
  }
  int kinds[4] = {};
  std::size_t ops[4] = {};
  std::size_t count = 0;
  for (std::size_t at = op, len = length; count < 4 && len != 0; ++count) {
    kinds[count] = OperatorKind(doc_[at], len);
    ops[count] = at;
    at += len == 3 ? 2 : 3;  // the next operator of the run shares this one's last blank
    len = CandidateLength(at);
  }
  bool t[5][4] = {};
  for (int scan = 1; scan <= 4; ++scan) {
    for (std::size_t k = 0; k < count; ++k) {
      const bool left = k == 0 ? chainLeft_[scan] : t[scan][k - 1];
      const bool right = k + 1 < count && t[scan - 1][k + 1];
      t[scan][k] = t[scan - 1][k] || (kinds[k] == scan && !left && !right);
    }
  }
  for (int scan = 0; scan <= 4; ++scan) chainLeft_[scan] = t[scan][0];
  chainNextOp_ = count > 1 ? ops[1] : kNone;
  return t[4][0];
}

// The next '<' or '>' at or after pos_, or the document's size. Brackets are found 64 bytes at
// a time and the mask is kept, so markup with a bracket every few bytes costs one vector
// compare per 64 bytes, not one per bracket.
std::size_t DivisionScanner::NextBracket() {
  const std::size_t n = doc_.size();
  for (;;) {
    if (maskLoaded_ && pos_ < maskBase_ + 64) {
      const std::uint64_t pending =
          pos_ > maskBase_ ? mask_ & (~std::uint64_t{0} << (pos_ - maskBase_)) : mask_;
      if (pending != 0) return maskBase_ + static_cast<std::size_t>(std::countr_zero(pending));
      pos_ = maskBase_ + 64;
    }
    if (pos_ >= n) return n;
    maskBase_ = pos_;
    const auto* block = reinterpret_cast<const std::uint8_t*>(doc_.data()) + pos_;
    mask_ =
        pos_ + 64 <= n ? BracketsFor(level_)(block) : simd::MatchFirst64(block, n - pos_, '<', '>');
    maskLoaded_ = true;
  }
}

bool DivisionScanner::Next(Event& event) {
  const std::size_t n = doc_.size();
  while (pos_ < n) {
    const std::size_t i = NextBracket();
    if (i >= n) break;
    pos_ = i + 1;
    if (const std::size_t length = CandidateLength(i); length != 0 && ResolveProtected(i, length)) {
      event = {Event::Type::Protected, state_, i - 1, i - 1 + length};
      return true;
    }
    // A joint: tags written back to back stay one segment. Its '<' is checked on its own as
    // well, since a skipped block may end between the two.
    if (doc_[i] == '>' && i + 1 < n && doc_[i + 1] == '<') {
      pos_ = i + 2;
      continue;
    }
    if (doc_[i] == '<' && i > 0 && doc_[i - 1] == '>') continue;
    if (doc_[i] == '<') {
      state_ = SegmentKind::Tag;
      event = {Event::Type::SegmentStart, SegmentKind::Tag, i, 0};
      return true;
    }
    if (state_ == SegmentKind::Tag) {  // the first closer after an opener ends the tag
      state_ = SegmentKind::Text;
      event = {Event::Type::SegmentStart, SegmentKind::Text, i + 1, 0};
      return true;
    }
  }
  pos_ = n;
  return false;
}

namespace {

struct MarkupMasks {
  std::uint64_t lt, gt, blank;
};

// One block of 64 bytes at `base` (with two bytes after it): updates the segment state from
// the block's masks alone, or returns false when it holds an operator candidate and needs the
// full scan. The last opener of the block and the first closer after it decide the state.
inline bool StepBlock(const char* doc, std::size_t base, const MarkupMasks& masks,
                      SegmentKind& kind, std::size_t& segmentStart) {
  constexpr std::uint64_t kOne = 1;
  const bool blankBefore = base > 0 && doc[base - 1] == ' ';
  const char after1 = doc[base + 64];
  // Operator candidates: a bracket with a blank before it and " " or "= " after it. Brackets
  // after a blank are common ("Text <b>"); the '=' case is checked byte by byte for them only.
  const std::uint64_t brackets = masks.lt | masks.gt;
  const std::uint64_t afterBlank = brackets & ((masks.blank << 1) | (blankBefore ? kOne : 0));
  if (afterBlank != 0) {
    const std::uint64_t blankAfter = (masks.blank >> 1) | (after1 == ' ' ? kOne << 63 : 0);
    if ((afterBlank & blankAfter) != 0) return false;
    for (std::uint64_t bits = afterBlank; bits != 0; bits &= bits - 1) {
      const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(bits));
      if (doc[at + 1] == '=' && doc[at + 2] == ' ') return false;
    }
  }
  const bool gtBefore = base > 0 && doc[base - 1] == '>';
  const std::uint64_t jointGt = masks.gt & ((masks.lt >> 1) | (after1 == '<' ? kOne << 63 : 0));
  const std::uint64_t jointLt = masks.lt & ((masks.gt << 1) | (gtBefore ? kOne : 0));
  const std::uint64_t openers = masks.lt & ~jointLt;
  const std::uint64_t closers = masks.gt & ~jointGt;
  if (openers != 0) {
    const int last = 63 - std::countl_zero(openers);
    const std::uint64_t after = last == 63 ? 0 : closers & (~std::uint64_t{0} << (last + 1));
    if (after != 0) {
      kind = SegmentKind::Text;
      segmentStart = base + static_cast<std::size_t>(std::countr_zero(after)) + 1;
    } else {
      kind = SegmentKind::Tag;
      segmentStart = base + static_cast<std::size_t>(last);
    }
  } else if (kind == SegmentKind::Tag && closers != 0) {
    kind = SegmentKind::Text;
    segmentStart = base + static_cast<std::size_t>(std::countr_zero(closers)) + 1;
  }
  return true;
}

// Steps through blocks while they need no full scan and end before `stop`; returns where it
// stopped.
template <class Blocks>
std::size_t SkipBlocksWith(const char* doc, std::size_t pos, std::size_t stop, SegmentKind& kind,
                           std::size_t& segmentStart) {
  for (; pos + 64 <= stop; pos += 64) {
    const auto* block = reinterpret_cast<const std::uint8_t*>(doc + pos);
    const MarkupMasks masks{Match64<Blocks>(block, '<'), Match64<Blocks>(block, '>'),
                            Match64<Blocks>(block, ' ')};
    if (!StepBlock(doc, pos, masks, kind, segmentStart)) break;
  }
  return pos;
}

TAGFEGER_BLOCK_SCAN_AVX2 std::size_t SkipBlocksAvx2(const char* doc, std::size_t pos,
                                                    std::size_t stop, SegmentKind& kind,
                                                    std::size_t& segmentStart) {
  return SkipBlocksWith<Avx2Blocks>(doc, pos, stop, kind, segmentStart);
}

}  // namespace

bool DivisionScanner::SkipBlocks(std::size_t limit, SegmentKind& kind, std::size_t& segmentStart) {
  const std::size_t n = doc_.size();
  // Each block reads two bytes past its end.
  const std::size_t stop = std::min(limit, n >= 2 ? n - 2 : 0);
  const std::size_t base = pos_;
  if (base + 64 > stop) return false;
  state_ = kind;
  const auto skip = simd::ForLevel(level_, SkipBlocksWith<ScalarBlocks>, SkipBlocksWith<Sse2Blocks>,
                                   SkipBlocksAvx2);
  const std::size_t reached = skip(doc_.data(), base, stop, state_, segmentStart);
  kind = state_;
  if (reached == base) return false;
  pos_ = reached;
  maskLoaded_ = false;
  return true;
}

bool PieceScanner::Next(std::size_t& begin, std::size_t& end, std::size_t skipBefore) {
  DivisionScanner::Event event{};
  while (!done_) {
    if (scanner_.SkipBlocks(skipBefore, current_, pieceStart_)) continue;
    if (!scanner_.Next(event)) {
      done_ = true;
      if (current_ == wanted_ && pieceStart_ < size_) {
        begin = pieceStart_;
        end = size_;
        return true;
      }
      return false;
    }
    const bool inWanted = current_ == wanted_;
    const std::size_t stop = event.begin;
    const std::size_t from = pieceStart_;
    if (event.type == DivisionScanner::Event::Type::SegmentStart) {
      current_ = event.kind;
      pieceStart_ = event.begin;
    } else if (inWanted) {
      pieceStart_ = event.end;
    }
    if (inWanted && stop > from) {
      begin = from;
      end = stop;
      return true;
    }
  }
  return false;
}

std::vector<SegmentPair> Divide(std::string_view doc, SimdLevel level) {
  std::vector<SegmentPair> pairs;
  // The pair being built: its tag runs from tagStart to tagEnd, its text from tagEnd to the
  // next opener; tagEnd is unknown while no closer has come.
  std::size_t tagStart = 0, tagEnd = 0;
  auto close = [&](std::size_t next) {
    const std::size_t end = tagEnd == kNone ? next : tagEnd;
    pairs.push_back({doc.substr(tagStart, end - tagStart), doc.substr(end, next - end)});
  };
  DivisionScanner scanner(doc, level);
  DivisionScanner::Event event{};
  while (scanner.Next(event)) {
    if (event.type != DivisionScanner::Event::Type::SegmentStart) continue;
    if (event.kind == SegmentKind::Tag) {
      close(event.begin);
      tagStart = event.begin;
      tagEnd = kNone;
    } else {
      tagEnd = event.begin;
    }
  }
  close(doc.size());
  return pairs;
}

}  // namespace tagfeger

namespace tagfeger {

namespace {
constexpr std::size_t kLongestRun = 64;  // operators sharing blanks that are walked back
}  // namespace

// Role of the bracket at i: a delimiter, or Other (part of a joint or a protected operator).
LocalDivision::Role LocalDivision::RoleAt(std::size_t i) {
  const std::size_t n = doc_.size();
  DivisionScanner probe(doc_, level_);
  if (const std::size_t length = probe.CandidateLength(i); length != 0) {
    // Walk back to the first operator of the run, then resolve the run in order.
    std::size_t start = i;
    std::size_t members = 0;
    for (;;) {
      if (start >= 2 && probe.CandidateLength(start - 2) == 3) {
        start -= 2;
      } else if (start >= 3 && probe.CandidateLength(start - 3) == 4) {
        start -= 3;
      } else {
        break;
      }
      if (++members > kLongestRun) return Role::Unknown;
    }
    bool isProtected = false;
    for (std::size_t at = start;;) {
      const std::size_t len = probe.CandidateLength(at);
      isProtected = probe.ResolveProtected(at, len);
      if (at == i) break;
      at += len == 3 ? 2 : 3;
    }
    work_ += 4 * (members + 1);
    if (isProtected) return Role::Other;
  }
  if (doc_[i] == '>' && i + 1 < n && doc_[i + 1] == '<') return Role::Other;
  if (doc_[i] == '<' && i > 0 && doc_[i - 1] == '>') return Role::Other;
  return doc_[i] == '<' ? Role::Opener : Role::Closer;
}

// The kind of segment that the byte at pos belongs to: the last delimiter before it decides,
// found by looking back no further than the last query.
bool LocalDivision::KindAt(std::size_t pos, SegmentKind& kind) {
  if (doc_[pos] == '<') {
    const Role role = RoleAt(pos);
    if (role == Role::Unknown) return false;
    if (role == Role::Opener) {
      kind = SegmentKind::Tag;
      knownPos_ = pos;
      knownKind_ = kind;
      return true;
    }
  }
  kind = knownKind_;
  for (std::size_t i = pos; i > knownPos_;) {
    --i;
    ++work_;
    if (doc_[i] != '<' && doc_[i] != '>') continue;
    const Role role = RoleAt(i);
    if (role == Role::Unknown) return false;
    if (role == Role::Other) continue;
    kind = role == Role::Opener ? SegmentKind::Tag : SegmentKind::Text;
    break;
  }
  knownPos_ = pos;
  knownKind_ = kind;
  return true;
}

LocalDivision::Verdict LocalDivision::Check(std::size_t pos, std::size_t length) {
  // Looking back is bounded by the previous query, so this only trips on input made to
  // defeat it; PieceScanner then takes over.
  if (work_ > 2 * doc_.size() + 4096) return Verdict::Unknown;
  SegmentKind kind{};
  if (!KindAt(pos, kind)) return Verdict::Unknown;
  if (kind != wanted_) return Verdict::Outside;
  // Inside the occurrence: no segment may begin, and no protected operator may touch it.
  const std::size_t n = doc_.size();
  const std::size_t from = pos >= 2 ? pos - 2 : 0;
  const std::size_t to = std::min(n, pos + length + 2);
  bool tagOpen = kind == SegmentKind::Tag;
  work_ += to - from;
  for (std::size_t i = from; i < to; ++i) {
    if (doc_[i] != '<' && doc_[i] != '>') continue;
    DivisionScanner probe(doc_, level_);
    const std::size_t candidate = probe.CandidateLength(i);
    const Role role = RoleAt(i);
    if (role == Role::Unknown) return Verdict::Unknown;
    if (candidate != 0 && role == Role::Other) {
      // A protected operator [i - 1, i - 1 + candidate) must not touch the occurrence.
      if (i - 1 < pos + length && i - 1 + candidate > pos) return Verdict::Outside;
      continue;
    }
    if (i < pos || i >= pos + length) continue;
    if (role == Role::Opener && i > pos) return Verdict::Outside;
    if (role == Role::Closer && tagOpen) {
      if (i + 1 < pos + length) return Verdict::Outside;  // the tag ends inside
      tagOpen = false;
    }
  }
  return Verdict::Inside;
}

}  // namespace tagfeger
