// Replacement restricted to the text segments or to the tag segments of a document.
#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/byte_search.h"
#include "engine/division.h"
#include "engine/keep_case.h"
#include "engine/output_writer.h"
#include "engine/pattern.h"
#include "engine/replace.h"
#include "engine/unit_search.h"
#include "engine/visible_division.h"
#include "engine/word_boundary.h"

namespace tagfeger {
namespace {

// An occurrence to replace.
struct Occurrence {
  std::size_t pos, length;
};

// Occurrences are looked for in the whole document and kept only when they lie wholly in one
// piece. A rejected occurrence moves the search on by one byte, so an overlapping later
// occurrence inside the piece still counts: the same leftmost-first, non-overlapping result
// as searching every piece on its own, without a search call per piece. Whether an occurrence
// lies in a piece is first decided from the markup around it alone; on input made to defeat
// that, the division is followed through the whole document instead.
template <class Finder>
std::size_t ReplaceInPieces(std::string_view html, Finder& finder, SegmentKind wanted,
                            const ReplacementForms& replacement, const WordRule& words,
                            OutputWriter& out) {
  std::size_t from = 0, copied = 0, count = 0;
  LocalDivision local(html, wanted);
  std::optional<PieceScanner> pieces;
  std::size_t pieceBegin = 0, pieceEnd = 0;
  bool havePiece = true;
  for (;;) {
    const std::size_t pos = finder.Next(pieces ? std::max(from, pieceBegin) : from);
    if (pos == kNotFound) break;
    const std::size_t length = finder.MatchLength(pos);
    bool inside = false;
    if (!pieces) {
      const LocalDivision::Verdict verdict = local.Check(pos, length);
      if (verdict == LocalDivision::Verdict::Unknown) {
        pieces.emplace(html, wanted);
        havePiece = pieces->Next(pieceBegin, pieceEnd, pos);
      } else {
        inside = verdict == LocalDivision::Verdict::Inside;
      }
    }
    if (pieces) {
      while (havePiece && pieceEnd <= pos) havePiece = pieces->Next(pieceBegin, pieceEnd, pos);
      if (!havePiece) break;
      if (pos < pieceBegin) {
        from = pieceBegin;
        continue;
      }
      inside = pos + length <= pieceEnd;
    }
    if (!inside || !words.Accepts(html, pos, length)) {
      from = pos + 1;
      continue;
    }
    out.Append(html.substr(copied, pos - copied));
    out.AppendReplacement(replacement.For(html.substr(pos, length)), pos, length);
    copied = from = pos + length;
    ++count;
  }
  out.Append(html.substr(copied));
  return count;
}

// Writes the document from `copied` up to the occurrence [pos, pos + length), then its
// replacement.
void WriteReplacement(std::string_view html, std::size_t pos, std::size_t length,
                      const ReplacementForms& replacement, OutputWriter& out, std::size_t& copied,
                      std::size_t& count) {
  out.Append(html.substr(copied, pos - copied));
  out.AppendReplacement(replacement.For(html.substr(pos, length)), pos, length);
  copied = pos + length;
  ++count;
}

// As ReplaceInPieces, for the visible text: its division needs the whole document followed, as
// no look at the neighbourhood of an occurrence tells whether it stands in a comment or a
// script. Replaces the occurrences that start in [from, limit), `visible` following the
// division from the document's start, and writes the document from `copied` up to the last of
// them; returns where the next occurrence may start.
template <class Finder>
std::size_t ReplaceInVisibleTextBefore(std::string_view html, Finder& finder,
                                       VisibleScanner& visible, std::size_t from, std::size_t limit,
                                       const ReplacementForms& replacement, const WordRule& words,
                                       OutputWriter& out, std::size_t& copied, std::size_t& count) {
  for (;;) {
    const std::size_t pos = finder.Next(from);
    if (pos == kNotFound || pos >= limit) return from;
    const std::size_t length = finder.MatchLength(pos);
    if (!visible.Covers(pos, length) || !words.Accepts(html, pos, length)) {
      from = pos + 1;
      continue;
    }
    WriteReplacement(html, pos, length, replacement, out, copied, count);
    from = copied;
  }
}

template <class Finder>
std::size_t ReplaceInVisibleText(std::string_view html, Finder& finder,
                                 const ReplacementForms& replacement, const WordRule& words,
                                 OutputWriter& out) {
  std::size_t copied = 0, count = 0;
  VisibleScanner visible(html);
  ReplaceInVisibleTextBefore(html, finder, visible, 0, kNotFound, replacement, words, out, copied,
                             count);
  out.Append(html.substr(copied));
  return count;
}

// Documents from this size on are divided in two halves for the visible text, one on a thread
// of its own (ReplaceInVisibleHalves): below it, starting a thread costs more than it saves.
constexpr std::size_t kVisibleHalvesFrom = std::size_t{1} << 20;

// Where a large document is cut in two for the visible text: the start of a line that begins
// with '<' after a line that ends with '>', a little before the middle or after it (the first
// half's thread also writes the result as it goes). Between two tags a page stands in text, as
// the second half's division assumes (and the first half's then checks); 0 when no such line
// starts near the middle.
std::size_t HalvesSplit(std::string_view html) {
  const std::size_t last = html.size() / 4 * 3;
  for (std::size_t at = html.find("\n<", html.size() / 32 * 15);
       at != std::string_view::npos && at < last; at = html.find("\n<", at + 1)) {
    const std::size_t end = at > 0 && html[at - 1] == '\r' ? at - 1 : at;
    if (end > 0 && html[end - 1] == '>') return at + 1;
  }
  return 0;
}

// The occurrences the second half keeps, held until the first half is done.
struct VisibleHalf {
  std::vector<Occurrence> kept;
};

// Most occurrences the second half holds; beyond, it gives up and the first half's thread goes
// on into it.
constexpr std::size_t kMostHeld = std::size_t{1} << 20;

// Keeps the occurrences that start at or after `from` as ReplaceInVisibleTextBefore() would
// replace them, `visible` following the division from `origin` on. False when it would hold
// too many or `giveUp` is set.
template <class Finder>
bool SiftHalf(std::string_view html, Finder& finder, VisibleScanner& visible, std::size_t origin,
              const WordRule& words, std::size_t from, VisibleHalf& half,
              const std::atomic<bool>& giveUp) {
  for (;;) {
    if (giveUp.load(std::memory_order_relaxed)) return false;
    const std::size_t pos = finder.Next(from);
    if (pos == kNotFound) return true;
    const std::size_t length = finder.MatchLength(pos);
    if (!visible.Covers(pos - origin, length) || !words.Accepts(html, pos, length)) {
      from = pos + 1;
      continue;
    }
    if (half.kept.size() >= kMostHeld) return false;
    half.kept.push_back({pos, length});
    from = pos + length;
  }
}

// As ReplaceInVisibleText, for a large document, on two threads: following the division costs
// more than finding the occurrences and writing the result. From `split` on (HalvesSplit())
// the page stands in text, so a thread of its own divides the second half from there with a
// scanner of its own, while this one does the first half as ReplaceInVisibleText does. When
// this one's division does not end in text at `split` after all, or an occurrence it replaced
// runs past it, or the second half gave up, this one goes on into the second half; the result
// is always the one-thread loop's.
template <class Finder>
std::size_t ReplaceInVisibleHalves(std::string_view html, Finder& finder, std::size_t split,
                                   const ReplacementForms& replacement, const WordRule& words,
                                   OutputWriter& out) {
  Finder secondFinder = finder;  // copies, before any search
  Finder again = finder;
  VisibleHalf second;
  bool secondDone = false;
  std::exception_ptr secondFailure;
  std::atomic<bool> giveUp{false};
  std::jthread worker;
  try {
    worker = std::jthread([&] {
      try {
        VisibleScanner visible(html.substr(split));
        secondDone = SiftHalf(html, secondFinder, visible, split, words, split, second, giveUp);
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return ReplaceInVisibleText(html, finder, replacement, words, out);  // no thread to be had
  }
  // However this returns, the worker stops at its next occurrence before it is joined.
  struct StopOnReturn {
    std::atomic<bool>& giveUp;
    ~StopOnReturn() { giveUp = true; }
  } stopOnReturn{giveUp};

  std::size_t copied = 0, count = 0;
  VisibleScanner visible(html);
  const std::size_t from = ReplaceInVisibleTextBefore(html, finder, visible, 0, split, replacement,
                                                      words, out, copied, count);
  worker.join();
  if (secondFailure) std::rethrow_exception(secondFailure);
  if (secondDone && from <= split && visible.InTextAt(split)) {
    for (const Occurrence& occurrence : second.kept) {
      WriteReplacement(html, occurrence.pos, occurrence.length, replacement, out, copied, count);
    }
  } else {
    // This thread goes on into the second half, with a finder that has not passed `from` yet.
    ReplaceInVisibleTextBefore(html, again, visible, from, kNotFound, replacement, words, out,
                               copied, count);
  }
  out.Append(html.substr(copied));
  return count;
}

template <class Finder>
std::size_t ReplaceInMode(std::string_view html, Finder& finder, ReplaceMode mode,
                          const ReplacementForms& replacement, const WordRule& words,
                          OutputWriter& out) {
  if (mode == ReplaceMode::ModeVisible) {
    if (html.size() >= kVisibleHalvesFrom) {
      if (const std::size_t split = HalvesSplit(html); split != 0) {
        return ReplaceInVisibleHalves(html, finder, split, replacement, words, out);
      }
    }
    return ReplaceInVisibleText(html, finder, replacement, words, out);
  }
  const SegmentKind wanted = mode == ReplaceMode::ModeText ? SegmentKind::Text : SegmentKind::Tag;
  return ReplaceInPieces(html, finder, wanted, replacement, words, out);
}

}  // namespace

std::size_t ReplaceTagsOrTextInto(std::string_view html, std::string_view search,
                                  std::string_view replacement, ReplaceMode mode,
                                  const Comparison& comparison, ByteOutput out) {
  OutputWriter writer(out, html.size());
  std::size_t count = 0;
  const bool searchable = mode == ReplaceMode::ModeText || mode == ReplaceMode::ModeHtml ||
                          mode == ReplaceMode::ModeVisible;
  if (!searchable || search.empty()) {
    writer.Append(html);
  } else {
    const WordRule words = WordRule::Of(comparison);
    const Pattern pattern = PreparePattern(search, comparison);
    const ReplacementForms forms(replacement, comparison, html);
    if (pattern.usesUnits) {
      UnitFinder finder(pattern.units, html);
      count = ReplaceInMode(html, finder, mode, forms, words, writer);
    } else {
      ByteFinder finder(pattern.bytes, html);
      count = ReplaceInMode(html, finder, mode, forms, words, writer);
    }
  }
  writer.Finish();
  return count;
}

std::string ReplaceTagsOrText(std::string_view html, std::string_view search,
                              std::string_view replacement, ReplaceMode mode,
                              const Comparison& comparison) {
  std::string result;
  ReplaceTagsOrTextInto(html, search, replacement, mode, comparison, ByteOutput{result});
  return result;
}

}  // namespace tagfeger
