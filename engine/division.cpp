// Tag openers and closers, joints ("><") and the protected operators " < ", " > ", " <= ",
// " >= ", found in one pass over the document.
#include "engine/division.h"

#include <bit>

#include "engine/byte_search.h"

namespace tagfeger {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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
      const std::uint64_t pending = pos_ > maskBase_ ? mask_ & (~std::uint64_t{0} << (pos_ - maskBase_)) : mask_;
      if (pending != 0) return maskBase_ + static_cast<std::size_t>(std::countr_zero(pending));
      pos_ = maskBase_ + 64;
    }
    if (pos_ >= n) return n;
    maskBase_ = pos_;
    mask_ = AngleBracketMask(doc_.data(), pos_, n);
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

bool DivisionScanner::SkipBlock(std::size_t limit, SegmentKind& kind, std::size_t& segmentStart) {
  const std::size_t base = pos_;
  const std::size_t n = doc_.size();
  if (base + 64 > limit || base + 66 > n) return false;
  const MarkupMasks masks = MarkupMasks64(doc_.data(), base);
  const std::uint64_t one = 1;
  // Operator candidates: a bracket with a blank before it and " " or "= " after it.
  const bool blankBefore = base > 0 && doc_[base - 1] == ' ';
  const std::uint64_t before = (masks.blank << 1) | (blankBefore ? one : 0);
  const std::uint64_t after1 = (masks.blank >> 1) | (doc_[base + 64] == ' ' ? one << 63 : 0);
  const std::uint64_t equalsAfter = (masks.equals >> 1) | (doc_[base + 64] == '=' ? one << 63 : 0);
  const std::uint64_t after2 = (masks.blank >> 2) | (doc_[base + 64] == ' ' ? one << 62 : 0) |
                               (doc_[base + 65] == ' ' ? one << 63 : 0);
  const std::uint64_t candidates =
      (masks.lt | masks.gt) & before & (after1 | (equalsAfter & after2));
  if (candidates != 0) return false;
  const bool gtBefore = base > 0 && doc_[base - 1] == '>';
  const bool ltAfter = doc_[base + 64] == '<';
  const std::uint64_t jointGt = masks.gt & ((masks.lt >> 1) | (ltAfter ? one << 63 : 0));
  const std::uint64_t jointLt = masks.lt & ((masks.gt << 1) | (gtBefore ? one : 0));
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
  state_ = kind;
  pos_ = base + 64;
  maskLoaded_ = false;
  return true;
}

bool PieceScanner::Next(std::size_t& begin, std::size_t& end, std::size_t skipBefore) {
  DivisionScanner::Event event{};
  while (!done_) {
    if (scanner_.SkipBlock(skipBefore, current_, pieceStart_)) continue;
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

std::vector<SegmentPair> Divide(std::string_view doc) {
  std::vector<SegmentPair> pairs;
  // The pair being built: its tag runs from tagStart to tagEnd, its text from tagEnd to the
  // next opener; tagEnd is unknown while no closer has come.
  std::size_t tagStart = 0, tagEnd = 0;
  auto close = [&](std::size_t next) {
    const std::size_t end = tagEnd == kNone ? next : tagEnd;
    pairs.push_back({doc.substr(tagStart, end - tagStart), doc.substr(end, next - end)});
  };
  DivisionScanner scanner(doc);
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
