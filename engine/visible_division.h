// The division of a document into the text a browser shows and the markup around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/division.h"
#include "engine/simd_level.h"

namespace tagfeger {

// Of the scanner's block path (visible_blocks.cpp): the bytes of one block that matter, bit by
// bit, and the state that a run of common blocks changes.
struct VisibleBlockMasks;
struct VisibleCommonRun;

// Tells whether occurrences lie wholly in one stretch of visible text. The document is divided as
// for the text segments, with the same protected operators (" < ", " > ", " <= ", " >= ": never
// delimiters, never part of an occurrence), and these are markup as well:
//  - server code, "<?" ... "?>" and "<%" ... "%>", wherever it stands (in text, tags, quoted
//    values, comments, scripts): the server runs it before anything else reads the page;
//  - comments, "<!--" up to the first "-->" after "<!" (so "<!-->" is an empty comment);
//  - the content of a <script> or <style> element, up to "</script" or "</style" (any letter
//    case, followed by a blank, "/", ">" or the end);
//  - a value in quotes after "=" inside a tag: its ">" and "<" do not end the tag.
// Anything unclosed runs to the end of the document. Unlike the text segments, a "<" right
// after a ">" (a joint) opens a tag here too: after a comment or server code it is a tag.
// Linear in the length of the document.
class VisibleScanner {
 public:
  // `level` must not lie above SupportedSimdLevel().
  explicit VisibleScanner(std::string_view doc, SimdLevel level = ActiveSimdLevel());

  // Whether the bytes [pos, pos + length) lie wholly in one stretch of visible text
  // (length >= 1). Each query's `pos` must lie beyond the previous one's; together the queries
  // run in time linear in the document's length.
  bool Covers(std::size_t pos, std::size_t length);

  // Whether the division stands in text at `p` once every byte before it is read: as a
  // scanner of the document from `p` on assumes. False as well when a query has read past `p`.
  // `p` must not lie before the last query's position; later queries must not lie before `p`.
  bool InTextAt(std::size_t p);

  // The next stretch of visible text [begin, end), in document order, never empty; false after
  // the last. For a scanner that is asked nothing else: each stretch is then a subject of its
  // own (a pattern's anchors end at its edges). Linear in the document's length.
  bool NextStretch(std::size_t& begin, std::size_t& end);

 private:
  enum class State : std::uint8_t { Text, Tag, Quote, Comment, Raw, Server };
  struct Stretch {
    std::size_t begin, end;
  };
  // Fills the masks of the 64 bytes at `block` (reading one more).
  using MaskFn = void (*)(const std::uint8_t* block, VisibleBlockMasks& masks);

  void RunTo(std::size_t limit);
  void Handle(std::size_t i);
  std::string_view RawNameAt(std::size_t opener) const;
  // Follows common blocks from `base` up to `stop`; returns where it stopped.
  using CommonFn = std::size_t (*)(const char* doc, std::size_t base, std::size_t stop,
                                   VisibleCommonRun& run);
  // The block path (visible_blocks.cpp): the bytes before the query, 64 at a time.
  static MaskFn MasksFor(SimdLevel level);
  static CommonFn CommonFor(SimdLevel level);
  void FollowBlocks();
  void FollowBlock(std::size_t base, unsigned end, const VisibleBlockMasks& masks);
  bool Solvable() const;
  std::uint64_t SpecialOpeners(std::size_t base, std::uint64_t ltNext) const;
  bool Solve(std::size_t base, const VisibleBlockMasks& masks, unsigned from, unsigned cut);
  unsigned HandleEvents(std::size_t base, const VisibleBlockMasks& masks, unsigned from,
                        unsigned end, bool untilSolvable);
  int EqualsBefore(std::size_t base) const;
  bool IsProtected(std::size_t i, std::size_t length);
  void CloseStretch(std::size_t end);
  void OpenMarkup(std::size_t i);
  void EndTag(std::size_t i);
  bool ClosesRaw(std::size_t i) const;
  bool QuoteOpensValue(std::size_t i) const;

  std::string_view doc_;
  SimdLevel level_;
  MaskFn masks_;
  CommonFn common_;
  DivisionScanner operators_;  // resolves the protected operators, bracket by bracket in order
  std::size_t scanned_ = 0;    // every event before this position is handled
  std::size_t maskBase_ = 0;   // bit k of mask_: an event byte at maskBase_ + k
  std::uint64_t mask_ = 0;
  bool maskLoaded_ = false;
  State state_ = State::Text;
  State resume_ = State::Text;   // the state a server block returns to
  std::size_t markupStart_ = 0;  // where the current tag or comment began
  bool rawTag_ = false;          // the tag at markupStart_ starts a script or a style
  std::size_t serverStart_ = 0;
  char serverCloser_ = '?';
  char quote_ = '"';
  std::string_view rawName_;    // "script" or "style" in State::Raw
  std::size_t pieceStart_ = 0;  // in State::Text: where the current stretch began
  std::size_t queryPos_ = 0;    // the current query's position
  // Stretches that ended after the last query's position: a later query may still fall in
  // one when occurrences overlap.
  std::vector<Stretch> closed_;
  std::size_t nextClosed_ = 0;  // NextStretch: the first of closed_ not given yet
  bool lastGiven_ = false;      // NextStretch: the stretch open at the end was given
};

}  // namespace tagfeger
