// Whole-document replacement with the proximity condition.
#include <algorithm>
#include <deque>
#include <limits>
#include <type_traits>

#include "engine/byte_search.h"
#include "engine/output_writer.h"
#include "engine/pattern.h"
#include "engine/replace.h"
#include "engine/stream_match.h"
#include "engine/unit_search.h"

namespace tagfeger {
namespace {

// Answers "does the term occur wholly within [begin, end) of the unchanged document?" for
// windows whose two ends only move forward: every occurrence is found once and kept while it
// can still fall in a window; the front holds the earliest-ending one.
template <class Finder>
class TailWindow {
 public:
  TailWindow(const Pattern& term, std::string_view html) : finder_(Make(term, html)) {}

  bool Found(std::size_t begin, std::size_t end) {
    while (!kept_.empty() && kept_.front().start < begin) kept_.pop_front();
    while (next_ != kNotFound && next_ < end) {
      if (next_ >= begin) {
        const std::size_t stop = next_ + finder_.MatchLength(next_);
        while (!kept_.empty() && kept_.back().end >= stop) kept_.pop_back();
        kept_.push_back({next_, stop});
      }
      next_ = finder_.Next(std::max(next_ + 1, begin));
    }
    return !kept_.empty() && kept_.front().end <= end;
  }

  void Start() { next_ = finder_.Next(0); }

  static Finder Make(const Pattern& term, std::string_view html) {
    if constexpr (std::is_same_v<Finder, UnitFinder>) {
      return UnitFinder(term.units, html);
    } else {
      return ByteFinder(term.bytes, html);
    }
  }

 private:

  struct Occurrence {
    std::size_t start, end;
  };
  Finder finder_;
  std::size_t next_ = kNotFound;
  std::deque<Occurrence> kept_;
};

// The proximity test for one document. The head (everything before an occurrence, as changed
// so far) is followed by an incremental matcher that only ever reads the last `radius` bytes
// it needs; the tail is the unchanged rest of the document.
template <class TermFinder, class HeadMatcher>
class Proximity {
 public:
  Proximity(const Pattern& term, std::string_view html, std::size_t radius)
      : html_(html),
        radius_(radius),
        tail_(term, html),
        head_(HeadPattern(term)),
        cursor_(TailWindow<TermFinder>::Make(term, html)) {
    tail_.Start();
    head_.Restart(0);
  }

  // `written` bytes of output stand for html[0, copied); the occurrence is [pos, pos+length).
  bool Qualifies(std::size_t written, std::size_t copied, std::size_t pos, std::size_t length) {
    const std::size_t tailBegin = pos + length;
    const std::size_t tailEnd = tailBegin + std::min(radius_, html_.size() - tailBegin);
    if (tail_.Found(tailBegin, tailEnd)) return true;
    const std::size_t headLength = written + (pos - copied);
    const std::size_t windowStart = headLength > radius_ ? headLength - radius_ : 0;
    CatchUp(written, copied, pos, windowStart);
    return head_.FoundFrom(windowStart);
  }

  // After an occurrence at `pos` failed: the first position where a later occurrence could
  // qualify. Until a replacement happens the head grows by unchanged bytes only, so with no
  // term under way in the head, only the term's next occurrence in the document can make an
  // occurrence qualify, from `radius` bytes before it on. Skipping the occurrences in between
  // leaves them unchanged, as their tests would have; without it a long run of failing
  // occurrences would cost a test each.
  // `maxLength` is the most bytes an occurrence of the search text can cover.
  std::size_t NextChance(std::size_t pos, std::size_t maxLength) {
    if (!head_.Idle()) return pos + 1;  // Qualifies has fed the head up to `pos`
    if (cursorTerm_ == kNotFound || cursorTerm_ < pos) {
      if (cursorDone_) return kNotFound;
      cursorTerm_ = cursor_.Next(pos);
      if (cursorTerm_ == kNotFound) {
        cursorDone_ = true;
        return kNotFound;
      }
      cursorTermEnd_ = cursorTerm_ + cursor_.MatchLength(cursorTerm_);
    }
    const std::size_t termEnd = cursorTermEnd_;
    const std::size_t reach = maxLength + radius_;
    return std::max(pos + 1, termEnd > reach ? termEnd - reach : 0);
  }

  // Called for every replacement: the head grows by html[copied, pos) and then `soll`.
  void Replaced(std::size_t written, std::size_t copied, std::size_t pos, std::string_view soll) {
    const std::size_t headLength = written + (pos - copied);
    CatchUp(written, copied, pos, headLength > radius_ ? headLength - radius_ : 0);
    head_.Feed(soll.data(), soll.size());
  }

 private:
  static const auto& HeadPattern(const Pattern& term) {
    if constexpr (HeadMatcher::kUnits) {
      return term.units;
    } else {
      return term.bytes;
    }
  }

  // Brings the head matcher up to html[pos]. Everything the matcher has not seen yet is
  // unchanged document text (replacements are always fed), so a matcher that lags behind
  // the window restarts at the window instead of reading what no window needs.
  void CatchUp(std::size_t written, std::size_t copied, std::size_t pos, std::size_t windowStart) {
    std::size_t from = head_.Position();
    if (from < windowStart) {
      std::size_t doc = copied + (windowStart - written);
      if constexpr (HeadMatcher::kUnits) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(html_.data());
        while (doc < pos && utf8::InsideSequence(bytes, bytes + html_.size(), doc)) ++doc;
      }
      from = written + (doc - copied);
      head_.Restart(from);
    }
    const std::size_t doc = copied + (from - written);
    head_.Feed(html_.data() + doc, pos - doc);
  }

  std::string_view html_;
  std::size_t radius_;
  TailWindow<TermFinder> tail_;
  HeadMatcher head_;
  TermFinder cursor_;  // the term's occurrences in the unchanged document, for NextChance
  std::size_t cursorTerm_ = kNotFound;  // the term's first occurrence at or after the last test
  std::size_t cursorTermEnd_ = 0;
  bool cursorDone_ = false;
};

// Every occurrence qualifies: the plain replace-all rule over the whole document.
struct NoCondition {
  bool Qualifies(std::size_t, std::size_t, std::size_t, std::size_t) { return true; }
  std::size_t NextChance(std::size_t pos, std::size_t) { return pos + 1; }
  void Replaced(std::size_t, std::size_t, std::size_t, std::string_view) {}
};

// An empty term counts as found in any window that holds a byte.
struct EmptyTerm {
  std::size_t size;
  bool Qualifies(std::size_t written, std::size_t copied, std::size_t pos, std::size_t length) {
    return written + (pos - copied) > 0 || pos + length < size;
  }
  std::size_t NextChance(std::size_t pos, std::size_t) { return pos + 1; }
  void Replaced(std::size_t, std::size_t, std::size_t, std::string_view) {}
};

template <class Finder, class Condition>
std::size_t ReplaceLoop(std::string_view html, Finder& finder, std::string_view soll,
                        Condition& condition, OutputWriter& out) {
  std::size_t from = 0, copied = 0, count = 0;
  for (;;) {
    const std::size_t pos = finder.Next(from);
    if (pos == kNotFound) break;
    const std::size_t length = finder.MatchLength(pos);
    if (!condition.Qualifies(out.Written(), copied, pos, length)) {
      // Usually one byte on, so that an overlapping later occurrence gets its own test.
      from = condition.NextChance(pos, finder.MaxMatchLength());
      if (from == kNotFound) break;
      continue;
    }
    condition.Replaced(out.Written(), copied, pos, soll);
    out.Append(html.substr(copied, pos - copied));
    out.Append(soll);
    copied = from = pos + length;
    ++count;
  }
  out.Append(html.substr(copied));
  return count;
}

template <class Finder>
std::size_t WithCondition(std::string_view html, Finder& finder, std::string_view soll,
                          const Pattern& term, std::size_t radius, OutputWriter& out) {
  if (radius == 0) {
    NoCondition none;
    return ReplaceLoop(html, finder, soll, none, out);
  }
  if (term.Empty()) {
    EmptyTerm empty{html.size()};
    return ReplaceLoop(html, finder, soll, empty, out);
  }
  if (term.usesUnits) {
    Proximity<UnitFinder, UnitStreamMatcher> near(term, html, radius);
    return ReplaceLoop(html, finder, soll, near, out);
  }
  Proximity<ByteFinder, ByteStreamMatcher> near(term, html, radius);
  return ReplaceLoop(html, finder, soll, near, out);
}

}  // namespace

std::size_t ReplaceNearInto(std::string_view Html, std::string_view Ist, std::string_view Soll,
                            const Comparison& comparison, std::int32_t Radius,
                            std::string_view NearText, ByteOutput out) {
  OutputWriter writer(out, Html.size());
  std::size_t count = 0;
  if (Ist.empty()) {
    writer.Append(Html);
  } else {
    const std::size_t radius = Radius > 0 ? static_cast<std::size_t>(Radius) : 0;
    const Pattern pattern = PreparePattern(Ist, comparison);
    const Pattern term = PreparePattern(NearText, comparison);
    if (pattern.usesUnits) {
      UnitFinder finder(pattern.units, Html);
      count = WithCondition(Html, finder, Soll, term, radius, writer);
    } else {
      ByteFinder finder(pattern.bytes, Html);
      count = WithCondition(Html, finder, Soll, term, radius, writer);
    }
  }
  writer.Finish();
  return count;
}

void ReplaceNear(std::string& Html, std::string_view Ist, std::string_view Soll,
                 bool IgnoreCase, std::int32_t Radius, std::string_view NearText,
                 TextEncoding encoding) {
  std::string result;
  ReplaceNearInto(Html, Ist, Soll, Comparison{IgnoreCase, encoding}, Radius, NearText,
                  ByteOutput{result});
  Html.swap(result);
}

}  // namespace tagfeger
