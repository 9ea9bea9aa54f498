// Replacement restricted to the text segments or to the tag segments of a document.
#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/byte_search.h"
#include "engine/division.h"
#include "engine/output_writer.h"
#include "engine/pattern.h"
#include "engine/replace.h"
#include "engine/unit_search.h"
#include "engine/visible_division.h"
#include "engine/visible_sifter.h"
#include "engine/word_boundary.h"

namespace tagfeger {
namespace {

// Occurrences are looked for in the whole document and kept only when they lie wholly in one
// piece. A rejected occurrence moves the search on by one byte, so an overlapping later
// occurrence inside the piece still counts: the same leftmost-first, non-overlapping result
// as searching every piece on its own, without a search call per piece. Whether an occurrence
// lies in a piece is first decided from the markup around it alone; on input made to defeat
// that, the division is followed through the whole document instead.
template <class Finder>
std::size_t ReplaceInPieces(std::string_view html, Finder& finder, SegmentKind wanted,
                            std::string_view replacement, const WordRule& words,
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
    out.AppendReplacement(replacement, pos, length);
    copied = from = pos + length;
    ++count;
  }
  out.Append(html.substr(copied));
  return count;
}

// As ReplaceInPieces, for the visible text: its division needs the whole document followed,
// as no look at the neighbourhood of an occurrence tells whether it stands in a comment or a
// script.
template <class Finder>
std::size_t ReplaceInVisibleText(std::string_view html, Finder& finder,
                                 std::string_view replacement, const WordRule& words,
                                 OutputWriter& out) {
  std::size_t from = 0, copied = 0, count = 0;
  VisibleScanner visible(html);
  for (;;) {
    const std::size_t pos = finder.Next(from);
    if (pos == kNotFound) break;
    const std::size_t length = finder.MatchLength(pos);
    if (!visible.Covers(pos, length) || !words.Accepts(html, pos, length)) {
      from = pos + 1;
      continue;
    }
    out.Append(html.substr(copied, pos - copied));
    out.AppendReplacement(replacement, pos, length);
    copied = from = pos + length;
    ++count;
  }
  out.Append(html.substr(copied));
  return count;
}

// As ReplaceInVisibleText, for a large document: the division is followed on a thread of its
// own (VisibleSifter) while this one finds the occurrences and writes the result, so the time
// taken is about the longer of the two rather than their sum. Every occurrence is handed over,
// overlapping ones too; the sifter keeps the ones the one-thread loop would replace. Found
// occurrences go over in batches, and a batch goes as soon as it holds `batchCount` of them or
// reaches `batchBytes` past where its search began, so that sparse ones start the division
// early.
template <class Finder>
std::size_t ReplaceInVisibleTextAlongside(std::string_view html, Finder& finder,
                                          VisibleSifter& sifter, std::string_view replacement,
                                          OutputWriter& out, std::size_t batchCount,
                                          std::size_t batchBytes) {
  std::size_t copied = 0, count = 0;
  std::vector<Occurrence> kept;
  auto write = [&] {
    for (const Occurrence& occurrence : kept) {
      out.Append(html.substr(copied, occurrence.pos - copied));
      out.AppendReplacement(replacement, occurrence.pos, occurrence.length);
      copied = occurrence.pos + occurrence.length;
      ++count;
    }
    kept.clear();
  };
  std::size_t from = 0;
  for (bool done = false; !done;) {
    std::vector<Occurrence> found;
    found.reserve(batchCount);
    for (const std::size_t batchFrom = from;;) {
      const std::size_t pos = finder.Next(from);
      if (pos == kNotFound) {
        done = true;
        break;
      }
      found.push_back({pos, finder.MatchLength(pos)});
      from = pos + 1;
      if (found.size() >= batchCount || pos - batchFrom >= batchBytes) break;
    }
    sifter.Offer(std::move(found), done);
    sifter.Take(kept, false);
    write();
  }
  sifter.Take(kept, true);
  write();
  out.Append(html.substr(copied));
  return count;
}

// Documents from this size on are divided beside the search (ReplaceInVisibleTextAlongside):
// below it, starting a thread costs more than it saves.
constexpr std::size_t kVisibleAlongsideFrom = std::size_t{1} << 20;

template <class Finder>
std::size_t ReplaceInMode(std::string_view html, Finder& finder, ReplaceMode mode,
                          std::string_view replacement, const WordRule& words, OutputWriter& out) {
  if (mode == ReplaceMode::ModeVisible) {
    std::optional<VisibleSifter> sifter;
    if (html.size() >= kVisibleAlongsideFrom) {
      try {
        sifter.emplace(html, words);
      } catch (const std::system_error&) {
        // No thread to be had: this one does it all.
      }
    }
    if (sifter) {
      return ReplaceInVisibleTextAlongside(html, finder, *sifter, replacement, out, 4096,
                                           std::size_t{1} << 18);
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
    if (pattern.usesUnits) {
      UnitFinder finder(pattern.units, html);
      count = ReplaceInMode(html, finder, mode, replacement, words, writer);
    } else {
      ByteFinder finder(pattern.bytes, html);
      count = ReplaceInMode(html, finder, mode, replacement, words, writer);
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
