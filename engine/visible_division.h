// The division of a document into the text a browser shows and the markup around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/division.h"
#include "engine/simd_level.h"

namespace tagfeger {

// Yields the stretches of visible text that occurrences must lie in wholly, in document
// order, never empty. The document is divided as for the text segments, with the same
// protected operators (" < ", " > ", " <= ", " >= ": never delimiters, never part of an
// occurrence), and these are markup as well:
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

  // The next stretch [begin, end); false after the last one.
  bool Next(std::size_t& begin, std::size_t& end);

 private:
  enum class State : std::uint8_t { Text, Tag, Quote, Comment, Raw, Server };

  std::size_t NextEvent();
  bool Handle(std::size_t i, std::size_t& begin, std::size_t& end);
  void OpenMarkup(std::size_t i);
  void EndTag(std::size_t i);
  bool ClosesRaw(std::size_t i) const;
  bool QuoteOpensValue(std::size_t i) const;
  bool EmitUpTo(std::size_t stop, std::size_t& begin, std::size_t& end) const;

  std::string_view doc_;
  SimdLevel level_;
  DivisionScanner operators_;  // resolves the protected operators, bracket by bracket in order
  std::size_t pos_ = 0;        // events before pos_ are handled
  std::size_t maskBase_ = 0;   // bit k of mask_: an event byte at maskBase_ + k, from pos_ on
  std::uint64_t mask_ = 0;
  bool maskLoaded_ = false;
  State state_ = State::Text;
  State resume_ = State::Text;   // the state a server block returns to
  std::size_t markupStart_ = 0;  // where the current tag, comment or server block began
  std::size_t serverStart_ = 0;
  char serverCloser_ = '?';
  char quote_ = '"';
  std::string_view rawName_;    // "script" or "style" in State::Raw
  std::size_t pieceStart_ = 0;  // in State::Text: where the current stretch began
  bool done_ = false;
};

}  // namespace tagfeger
