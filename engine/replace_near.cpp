// Whole-document replacement with the proximity condition.
#include <algorithm>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/byte_search.h"
#include "engine/keep_case.h"
#include "engine/output_writer.h"
#include "engine/pattern.h"
#include "engine/replace.h"
#include "engine/stream_match.h"
#include "engine/unit_search.h"
#include "engine/word_boundary.h"

namespace tagfeger {
namespace {

// Every occurrence of the term in the unchanged document, found once and in order of start,
// for the two readers below that follow it at different points; an occurrence is kept until
// both have passed it.
template <class Finder>
class TermOccurrences {
 public:
  struct Occurrence {
    std::size_t start, end;
  };

  TermOccurrences(const Pattern& term, std::string_view html) : finder_(Make(term, html)) {}

  // The occurrence with running number `index` (0 for the first); false past the last one.
  bool At(std::size_t index, Occurrence& occurrence) {
    while (index >= first_ + kept_.size()) {
      if (done_) return false;
      const std::size_t from = kept_.empty() && first_ == 0 ? 0 : lastStart_ + 1;
      const std::size_t start = finder_.Next(from);
      if (start == kNotFound) {
        done_ = true;
        return false;
      }
      lastStart_ = start;
      kept_.push_back({start, start + finder_.MatchLength(start)});
    }
    occurrence = kept_[index - first_];
    return true;
  }

  // Forgets the occurrences numbered below `index`.
  void Release(std::size_t index) {
    while (first_ < index && !kept_.empty()) {
      kept_.pop_front();
      ++first_;
    }
  }

 private:
  static Finder Make(const Pattern& term, std::string_view html) {
    if constexpr (std::is_same_v<Finder, UnitFinder>) {
      return UnitFinder(term.units, html);
    } else {
      return ByteFinder(term.bytes, html);
    }
  }

  Finder finder_;
  std::deque<Occurrence> kept_;
  std::size_t first_ = 0;  // running number of kept_.front()
  std::size_t lastStart_ = 0;
  bool done_ = false;
};

// Answers "does the term occur wholly within [begin, end) of the unchanged document?" for
// windows whose two ends only move forward: every occurrence is looked at once and kept while
// it can still fall in a window; the front holds the earliest-ending one.
template <class Finder>
class TailWindow {
 public:
  explicit TailWindow(TermOccurrences<Finder>& all) : all_(all) {}

  bool Found(std::size_t begin, std::size_t end) {
    while (!kept_.empty() && kept_.front().start < begin) kept_.pop_front();
    typename TermOccurrences<Finder>::Occurrence next{};
    while (all_.At(index_, next) && next.start < end) {
      if (next.start >= begin) {
        while (!kept_.empty() && kept_.back().end >= next.end) kept_.pop_back();
        kept_.push_back(next);
      }
      ++index_;
    }
    return !kept_.empty() && kept_.front().end <= end;
  }

  std::size_t Index() const { return index_; }

 private:
  TermOccurrences<Finder>& all_;
  std::size_t index_ = 0;
  std::deque<typename TermOccurrences<Finder>::Occurrence> kept_;
};

// The term's occurrences in the unchanged stretch of the document that the head ends with:
// the latest one that has ended, found with the fast search, not byte by byte.
template <class Finder>
class HeadStretch {
 public:
  explicit HeadStretch(TermOccurrences<Finder>& all) : all_(all) {}

  // Takes in every occurrence that starts before `pos`; afterwards Latest() is the latest
  // start of one that lies wholly in [stretchStart, pos).
  void Advance(std::size_t pos) {
    typename TermOccurrences<Finder>::Occurrence next{};
    while (all_.At(index_, next) && next.start < pos) {
      if (next.start >= stretchStart_) {
        if (next.end <= pos) {
          latest_ = next.start;
        } else {
          open_.push_back(next);
        }
      }
      ++index_;
    }
    // Folding pairs units of different sizes, so a later occurrence may end first.
    std::erase_if(open_, [&](const auto& o) {
      if (o.end > pos) return false;
      latest_ = latest_ == kNotFound ? o.start : std::max(latest_, o.start);
      return true;
    });
  }

  std::size_t Latest() const { return latest_; }

  // A replacement ends the stretch; the next one starts after the replaced occurrence.
  void Restart(std::size_t stretchStart) {
    stretchStart_ = stretchStart;
    latest_ = kNotFound;
    open_.clear();
  }

  // Whether an occurrence is under way at the last Advance: started, not yet ended.
  bool Open() const { return !open_.empty(); }

  // The next occurrence at or after the last Advance's position; false when there is none.
  bool Next(typename TermOccurrences<Finder>::Occurrence& next) { return all_.At(index_, next); }

  std::size_t Index() const { return index_; }

 private:
  TermOccurrences<Finder>& all_;
  std::size_t index_ = 0;
  std::size_t stretchStart_ = 0;
  std::size_t latest_ = kNotFound;
  std::vector<typename TermOccurrences<Finder>::Occurrence> open_;
};

// The proximity test for one document. The head (everything before an occurrence, as changed
// so far) is made of unchanged stretches of the document and inserted replacements. Term
// occurrences inside a stretch are found with the fast search; only the few bytes around each
// replacement go through an incremental matcher, for occurrences that touch the inserted
// text. The tail is the unchanged rest of the document.
template <class TermFinder, class HeadMatcher>
class Proximity {
 public:
  Proximity(const Pattern& term, std::string_view html, std::size_t radius)
      : html_(html),
        radius_(radius),
        termReach_(std::max<std::size_t>(
                       (term.usesUnits ? term.units.maxByteLength : term.byteLength), 1) -
                   1),
        occurrences_(term, html),
        tail_(occurrences_),
        stretch_(occurrences_),
        matcher_(HeadPattern(term)) {
    matcher_.Restart(0);
  }

  // `written` bytes of output stand for html[0, copied); the occurrence is [pos, pos+length).
  bool Qualifies(std::size_t written, std::size_t copied, std::size_t pos, std::size_t length) {
    const std::size_t tailBegin = pos + length;
    const std::size_t tailEnd = tailBegin + std::min(radius_, html_.size() - tailBegin);
    if (tail_.Found(tailBegin, tailEnd)) return true;
    const std::size_t headLength = written + (pos - copied);
    const std::size_t windowStart = headLength > radius_ ? headLength - radius_ : 0;
    if (lastStart_ != kNotFound && lastStart_ >= windowStart) return true;
    FeedBoundary(written, copied, pos);
    if (matcher_.FoundFrom(windowStart)) return true;
    stretch_.Advance(pos);
    occurrences_.Release(std::min(tail_.Index(), stretch_.Index()));
    const std::size_t latest = stretch_.Latest();
    return latest != kNotFound && written + (latest - copied) >= windowStart;
  }

  // After an occurrence at `pos` failed: the first position where a later occurrence could
  // qualify. Until a replacement happens the head grows by unchanged bytes only, so once the
  // bytes after the last replacement are past and no term is under way, only the term's next
  // occurrence in the document can make an occurrence qualify, from `radius` bytes before it
  // on. Skipping the occurrences in between leaves them unchanged, as their tests would have;
  // without it a long run of failing occurrences would cost a test each.
  // `maxLength` is the most bytes an occurrence of the search text can cover.
  std::size_t NextChance(std::size_t pos, std::size_t maxLength) {
    if (pos < boundaryEnd_ || stretch_.Open()) return pos + 1;  // Qualifies has advanced to pos
    typename TermOccurrences<TermFinder>::Occurrence next{};
    if (!stretch_.Next(next)) return kNotFound;
    const std::size_t reach = maxLength + radius_;
    const std::size_t termEnd = next.end;
    return std::max(pos + 1, termEnd > reach ? termEnd - reach : 0);
  }

  // Called for every replacement of html[pos, pos+length) by `replacement`.
  void Replaced(std::size_t written, std::size_t copied, std::size_t pos, std::size_t length,
                std::string_view replacement) {
    stretch_.Advance(pos);
    if (const std::size_t latest = stretch_.Latest(); latest != kNotFound) {
      Note(written + (latest - copied));
    }
    stretch_.Restart(pos + length);
    occurrences_.Release(std::min(tail_.Index(), stretch_.Index()));
    // The matcher starts over with the last bytes of the head before the replacement, then
    // reads the replacement and, later, the first bytes after it.
    FeedBoundary(written, copied, pos);
    Note(matcher_.LastStart());
    const std::size_t stretch = pos - copied;
    std::string lead;
    if (stretch < termReach_) {  // the head's last bytes reach back into the earlier output
      const std::size_t keep = std::min(headEnd_.size(), termReach_ - stretch);
      lead.assign(headEnd_, headEnd_.size() - keep, keep);
    }
    const std::size_t take = std::min(stretch, termReach_);
    lead.append(html_.substr(pos - take, take));
    matcher_.Restart(written + stretch - lead.size());
    matcher_.Feed(lead.data(), lead.size());
    matcher_.Feed(replacement.data(), replacement.size());
    headEnd_ = lead;
    headEnd_.append(replacement);
    if (headEnd_.size() > termReach_) headEnd_.erase(0, headEnd_.size() - termReach_);
    boundaryEnd_ = pos + length + termReach_;
    replaced_ = true;
  }

 private:
  static const auto& HeadPattern(const Pattern& term) {
    if constexpr (HeadMatcher::kUnits) {
      return term.units;
    } else {
      return term.bytes;
    }
  }

  void Note(std::size_t start) {
    if (start == kNotFound) return;
    lastStart_ = lastStart_ == kNotFound ? start : std::max(lastStart_, start);
  }

  // Feeds the matcher the document bytes after the last replacement, up to `pos` but no more
  // than a term's length minus one: any occurrence that touches the replacement ends there.
  void FeedBoundary(std::size_t written, std::size_t copied, std::size_t pos) {
    if (!replaced_) return;
    const std::size_t fed = copied + (matcher_.Position() - written);
    const std::size_t stop = std::min(pos, boundaryEnd_);
    if (matcher_.Position() >= written && fed < stop) {
      matcher_.Feed(html_.data() + fed, stop - fed);
    }
  }

  std::string_view html_;
  std::size_t radius_;
  std::size_t termReach_;  // the most bytes a term occurrence covers, minus one
  TermOccurrences<TermFinder> occurrences_;
  TailWindow<TermFinder> tail_;
  HeadStretch<TermFinder> stretch_;
  HeadMatcher matcher_;
  std::string headEnd_;  // the last termReach_ bytes of the head after the last replacement
  std::size_t lastStart_ = kNotFound;  // latest start of a term occurrence that is settled
  bool replaced_ = false;
  std::size_t boundaryEnd_ = 0;  // where the bytes after the last replacement stop mattering
};

// Every occurrence qualifies: the plain replace-all rule over the whole document.
struct NoCondition {
  bool Qualifies(std::size_t, std::size_t, std::size_t, std::size_t) { return true; }
  std::size_t NextChance(std::size_t pos, std::size_t) { return pos + 1; }
  void Replaced(std::size_t, std::size_t, std::size_t, std::size_t, std::string_view) {}
};

// An empty term counts as found in any window that holds a byte.
struct EmptyTerm {
  std::size_t size;
  bool Qualifies(std::size_t written, std::size_t copied, std::size_t pos,
                 std::size_t length) const {
    return written + (pos - copied) > 0 || pos + length < size;
  }
  std::size_t NextChance(std::size_t pos, std::size_t) { return pos + 1; }
  void Replaced(std::size_t, std::size_t, std::size_t, std::size_t, std::string_view) {}
};

template <class Finder, class Condition>
std::size_t ReplaceLoop(std::string_view html, Finder& finder, const ReplacementForms& forms,
                        const WordRule& words, Condition& condition, OutputWriter& out) {
  std::size_t from = 0, copied = 0, count = 0;
  for (;;) {
    const std::size_t pos = finder.Next(from);
    if (pos == kNotFound) break;
    const std::size_t length = finder.MatchLength(pos);
    // Before the proximity test, which then never sees this occurrence: it is kept, and the
    // search goes on one byte after its start, as after a failed proximity test.
    if (!words.Accepts(html, pos, length)) {
      from = pos + 1;
      continue;
    }
    if (!condition.Qualifies(out.Written(), copied, pos, length)) {
      // Usually one byte on, so that an overlapping later occurrence gets its own test.
      from = condition.NextChance(pos, finder.MaxMatchLength());
      if (from == kNotFound) break;
      continue;
    }
    const std::string_view replacement = forms.For(html.substr(pos, length));
    condition.Replaced(out.Written(), copied, pos, length, replacement);
    out.Append(html.substr(copied, pos - copied));
    out.AppendReplacement(replacement, pos, length);
    copied = from = pos + length;
    ++count;
  }
  out.Append(html.substr(copied));
  return count;
}

template <class Finder>
std::size_t WithCondition(std::string_view html, Finder& finder, const ReplacementForms& forms,
                          const Pattern& term, std::size_t radius, const WordRule& words,
                          OutputWriter& out) {
  if (radius == 0) {
    NoCondition none;
    return ReplaceLoop(html, finder, forms, words, none, out);
  }
  if (term.Empty()) {
    EmptyTerm empty{html.size()};
    return ReplaceLoop(html, finder, forms, words, empty, out);
  }
  if (term.usesUnits) {
    Proximity<UnitFinder, UnitStreamMatcher> near(term, html, radius);
    return ReplaceLoop(html, finder, forms, words, near, out);
  }
  Proximity<ByteFinder, ByteStreamMatcher> near(term, html, radius);
  return ReplaceLoop(html, finder, forms, words, near, out);
}

}  // namespace

std::size_t ReplaceNearInto(std::string_view html, std::string_view search,
                            std::string_view replacement, const Comparison& comparison,
                            std::int32_t radius, std::string_view nearText, ByteOutput out) {
  OutputWriter writer(out, html.size());
  std::size_t count = 0;
  if (search.empty()) {
    writer.Append(html);
  } else {
    const std::size_t radiusBytes = radius > 0 ? static_cast<std::size_t>(radius) : 0;
    const Pattern pattern = PreparePattern(search, comparison);
    const Pattern term = PreparePattern(nearText, comparison);
    const ReplacementForms forms(replacement, comparison, html);
    if (pattern.usesUnits) {
      UnitFinder finder(pattern.units, html);
      count =
          WithCondition(html, finder, forms, term, radiusBytes, WordRule::Of(comparison), writer);
    } else {
      ByteFinder finder(pattern.bytes, html);
      count =
          WithCondition(html, finder, forms, term, radiusBytes, WordRule::Of(comparison), writer);
    }
  }
  writer.Finish();
  return count;
}

void ReplaceNear(std::string& html, std::string_view search, std::string_view replacement,
                 bool ignoreCase, std::int32_t radius, std::string_view nearText,
                 TextEncoding encoding) {
  std::string result;
  ReplaceNearInto(html, search, replacement, Comparison{ignoreCase, encoding}, radius, nearText,
                  ByteOutput{result});
  html.swap(result);
}

}  // namespace tagfeger
