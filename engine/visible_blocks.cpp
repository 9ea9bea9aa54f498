// The visible-text scanner's path through the bytes before a query: text, tags and quoted
// values followed 64 bytes at a time through bit masks, the rarer states event by event.
#include "engine/visible_blocks.h"

#include <algorithm>

#include "engine/visible_division.h"

namespace tagfeger {

using namespace blocks;

// Follows the blocks that end at or before the query's position: no stretch that ends there
// can hold an occurrence at or after it, so only the state at their end is kept.
void VisibleScanner::FollowBlocks() {
  const std::size_t n = doc_.size();
  if (scanned_ >= queryPos_ || scanned_ + 64 + kReadAhead > n) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(doc_.data());
  while (scanned_ < queryPos_ && scanned_ + 64 + kReadAhead <= n) {
    if (Solvable() || state_ == State::Raw) {
      VisibleCommonRun run{n,
                           markupStart_,
                           pieceStart_,
                           state_ == State::Tag,
                           state_ == State::Quote,
                           state_ == State::Raw,
                           rawName_ == kScriptName,
                           quote_};
      const std::size_t reached = common_(doc_.data(), scanned_, queryPos_, run);
      if (reached != scanned_) {
        if (run.markupStart != markupStart_) rawTag_ = false;
        markupStart_ = run.markupStart;
        pieceStart_ = run.pieceStart;
        if (!run.inRaw) {
          state_ = run.inValue ? State::Quote : run.inTag ? State::Tag : State::Text;
        }
        quote_ = run.quote;
        scanned_ = reached;
        // The run stopped at the query, or at a block that is not common.
        if (scanned_ >= queryPos_ || scanned_ + 64 + kReadAhead > n) break;
      }
    }
    // The block that is not common: solved up to each event that needs Handle().
    const std::size_t base = scanned_;
    const auto end = static_cast<unsigned>(std::min<std::size_t>(64, queryPos_ - base));
    VisibleBlockMasks masks{};
    masks_(bytes + base, masks);
    // A bracket with ' ' before it and ' ' or '=' after it; CandidateLength has the last word.
    const std::uint64_t spaceBefore = base > 0 && doc_[base - 1] == ' ' ? kOne : 0;
    const char after = doc_[base + 64];
    const std::uint64_t nextFits = after == ' ' || after == '=' ? kOne << 63 : 0;
    masks.candidates = (masks.lt | masks.gt) & ((masks.space << 1) | spaceBefore) &
                       ((masks.space >> 1) | (masks.eq >> 1) | nextFits);
    FollowBlock(base, end, masks);
    scanned_ = base + end;
  }
  maskLoaded_ = false;
}

// The '<' of ltNext (bits of the block at `base`) that open a comment, server code, a script
// or a style.
std::uint64_t VisibleScanner::SpecialOpeners(std::size_t base, std::uint64_t ltNext) const {
  std::uint64_t special = 0;
  for (std::uint64_t bits = ltNext; bits != 0; bits &= bits - 1) {
    const unsigned k = Lowest(bits);
    const char next = doc_[base + k + 1];
    if (next == '!' || next == '?' || next == '%' || !RawNameAt(base + k).empty()) {
      special |= kOne << k;
    }
  }
  return special;
}

// Whether the operator candidate at i (of CandidateLength `length`) is protected. The resolver
// must see each candidate that shares a blank with another once, in order; the common blocks
// leave it only operators that stand alone, which it protects whenever it is asked.
bool VisibleScanner::IsProtected(std::size_t i, std::size_t length) {
  return operators_.ResolveProtected(i, length);
}

// Bits [0, end) of the block at `base`. Text, tags and quoted values are solved from the masks;
// a '<' that opens a comment, server code, a script or a style, and every event of the other
// states, go through Handle() as the event-by-event path does.
void VisibleScanner::FollowBlock(std::size_t base, unsigned end, const VisibleBlockMasks& masks) {
  const std::uint64_t special = SpecialOpeners(base, masks.ltNext & Below(end));
  unsigned k = 0;
  while (k < end) {
    if (!Solvable()) {
      k = HandleEvents(base, masks, k, end, true);
      continue;
    }
    const std::uint64_t ahead = special & ~Below(k);
    const unsigned cut = ahead != 0 ? Lowest(ahead) : end;
    if (!Solve(base, masks, k, cut)) {
      HandleEvents(base, masks, k, end, false);
      return;
    }
    if (cut == end) return;
    Handle(base + cut);
    k = cut + 1;
  }
}

// Text, and a tag or quoted value that is no script or style start tag.
bool VisibleScanner::Solvable() const {
  return state_ == State::Text || ((state_ == State::Tag || state_ == State::Quote) && !rawTag_);
}

// Handles the events of bits [from, end) one by one; with `untilSolvable`, stops after the one
// that makes the state solvable and returns the bit after it. Only the events that can matter
// in each state are visited: in a script or style '<' and operators, in server code '>' and
// operators, in a comment '>', operators and a '<' that may open server code.
unsigned VisibleScanner::HandleEvents(std::size_t base, const VisibleBlockMasks& masks,
                                      unsigned from, unsigned end, bool untilSolvable) {
  const std::uint64_t all = masks.lt | masks.gt | masks.dq | masks.sq;
  for (unsigned k = from; k < end;) {
    std::uint64_t events = all;
    if (state_ == State::Raw) events = masks.lt | masks.candidates;
    if (state_ == State::Server) events = masks.gt | masks.candidates;
    if (state_ == State::Comment) events = masks.gt | masks.ltNext | masks.candidates;
    events &= Range(k, end);
    if (events == 0) break;
    k = Lowest(events);
    Handle(base + k);
    ++k;
    if (untilSolvable && Solvable()) return k;
  }
  return end;
}

// 1 when the last byte before `base` that is no blank is '=', 0 when it is another byte, -1
// when that lies too far back to look for.
int VisibleScanner::EqualsBefore(std::size_t base) const {
  for (std::size_t k = base, steps = 0; k > 0 && steps < 64; --k, ++steps) {
    if (!IsBlank(doc_[k - 1])) return doc_[k - 1] == '=' ? 1 : 0;
  }
  return base == 0 ? 0 : -1;
}

// Follows text, tags and quoted values through bits [from, cut) of the block, none of them a
// '<' that opens anything but a tag. Returns false, changing nothing, when it cannot tell
// whether a quote opens a value; the caller then handles the events one by one.
bool VisibleScanner::Solve(std::size_t base, const VisibleBlockMasks& masks, unsigned from,
                           unsigned cut) {
  if (from >= cut) return true;
  const std::uint64_t range = Range(from, cut);
  const std::uint64_t quotes = (masks.dq | masks.sq) & range;
  // A quote opens a value where the last byte before it that is no blank is '=' (in a tag):
  // the bytes after each '=' and its blanks, found by letting a carry run through the blanks.
  std::uint64_t valueStarts = 0;
  if (quotes != 0) {
    std::uint64_t seeds = masks.eq << 1;
    // Only a quote after the block's leading blanks needs the bytes before the block.
    const unsigned firstNonBlank = static_cast<unsigned>(std::countr_zero(~masks.blank));
    if (firstNonBlank < 64 && (quotes >> firstNonBlank & 1) != 0) {
      const int before = EqualsBefore(base);
      if (before < 0) return false;
      seeds |= static_cast<std::uint64_t>(before);
    }
    valueStarts = quotes & (seeds | ((masks.blank + (seeds & masks.blank)) ^ masks.blank));
  }
  // Operator candidates are resolved in order, as Handle() does; a protected one is no bracket.
  std::uint64_t lt = masks.lt & range;
  std::uint64_t gt = masks.gt & range;
  std::size_t protectedEnd = 0;
  for (std::uint64_t bits = masks.candidates & range; bits != 0; bits &= bits - 1) {
    const std::size_t i = base + Lowest(bits);
    const std::size_t length = operators_.CandidateLength(i);
    if (length != 0 && IsProtected(i, length)) {
      lt &= ~(kOne << (i - base));
      gt &= ~(kOne << (i - base));
      protectedEnd = i - 1 + length;
    }
  }
  const std::uint64_t brackets = lt | gt;
  // The state after the brackets of [k, to), from `before`: the last one decides.
  auto afterBrackets = [&](State before, unsigned k, unsigned to) {
    const std::uint64_t inRange = brackets & Range(k, to);
    if (inRange == 0) return before;
    return (lt >> Highest(inRange) & 1) != 0 ? State::Tag : State::Text;
  };
  State state = state_;
  char quote = quote_;
  // The first `quote` at or after bit k, or 64.
  auto closing = [&](unsigned k) {
    for (std::uint64_t bits = quotes & ~Below(k); bits != 0; bits &= bits - 1) {
      if (doc_[base + Lowest(bits)] == quote) return Lowest(bits);
    }
    return 64U;
  };
  std::uint64_t quoted = 0;  // the bytes of values, quotes included
  unsigned k = from;         // the brackets before bit k are taken into `state`
  if (state == State::Quote) {
    const unsigned close = closing(k);
    if (close >= cut) return true;  // the value goes on
    quoted = Range(k, close + 1);
    k = close + 1;
    state = State::Tag;
  }
  const State entry = state;
  for (std::uint64_t starts = valueStarts & ~Below(k); starts != 0;) {
    const unsigned open = Lowest(starts);
    state = afterBrackets(state, k, open);
    if (state == State::Text) {  // a quote in text
      k = open + 1;
      starts &= starts - 1;
      continue;
    }
    quote = doc_[base + open];
    const unsigned close = closing(open + 1);
    if (close >= cut) {
      quoted |= Range(open, cut);
      state = State::Quote;
      k = cut;
      break;
    }
    quoted |= Range(open, close + 1);
    k = close + 1;
    starts &= ~Below(k);
  }
  if (state != State::Quote) state = afterBrackets(state, k, cut);

  const std::uint64_t openers = lt & ~quoted;
  if (openers != 0) {
    markupStart_ = base + Highest(openers);
    rawTag_ = false;
  }
  if (state == State::Text) {
    // The tag that ended last: the first '>' after the last '<', or after the block's start
    // when a tag was open there.
    std::uint64_t closers = 0;
    if (openers != 0) {
      closers = gt & ~quoted & ~Below(Highest(openers) + 1);
    } else if (entry == State::Tag) {
      closers = gt & ~quoted;
    }
    if (closers != 0) pieceStart_ = base + Lowest(closers) + 1;
    pieceStart_ = std::max(pieceStart_, protectedEnd);
  }
  state_ = state;
  quote_ = quote;
  return true;
}

}  // namespace tagfeger
