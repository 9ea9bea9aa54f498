// The document transformation: replacement in text or tag segments, and whole-document
// replacement with an optional proximity condition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tagfeger {

// Where a replacement applies. The values are stored in the log ("Mode=") and are the
// indexes of the mode option buttons; any other value replaces nothing. ModeVisible is the
// text a browser shows: the text segments less comments, server code and script and style
// contents (engine/visible_division.h).
enum class ReplaceMode : std::int16_t {
  ModeText = 0,
  ModeHtml = 1,
  ModeTextHtml = 2,
  ModeVisible = 3
};

// The mode as the log writes it and the window numbers its option buttons.
[[nodiscard]] constexpr int ModeNumber(ReplaceMode mode) { return static_cast<int>(mode); }

// How the bytes of a document are read when letter case is ignored.
enum class TextEncoding : std::uint8_t { Windows1252 = 0, Utf8 = 1 };

// The engine's comparison setting. ignoreCase true: letters match regardless of case, by
// Windows-1252's letters or by Unicode simple case folding per code point (UTF-8; invalid
// bytes match only themselves). ignoreCase false: bytes must be identical.
struct Comparison {
  bool ignoreCase = true;
  TextEncoding encoding = TextEncoding::Utf8;
  // Whole words only: an occurrence counts only where the characters just before and after it
  // in the unchanged document, read in `encoding`, are no letters, digits or "_"
  // (engine/word_boundary.h). One that is not a whole word is kept, and the search resumes
  // one byte after its start.
  bool wholeWords = false;
  // Keep-case, with ignoreCase only (ignored without it): each replacement takes the case form
  // of the occurrence it replaces, capitals, small letters or a capital first letter, read in
  // `encoding` (engine/keep_case.h); an occurrence of any other form gets it as given.
  bool keepCase = false;
};

// Where transformed bytes go. Appends to `buffer`; when `flush` is set, the result is handed
// to it instead, in order, in pieces of about `flushThreshold` bytes or more (long unchanged
// stretches go straight from the document, without a copy), and `buffer` only collects the
// small pieces in between; so a caller can stream a large result instead of holding it whole.
struct ReplacedSpan;
struct ByteOutput {
  std::string& buffer;
  std::function<void(std::string_view)> flush = {};
  std::size_t flushThreshold = std::size_t{1} << 22;
  // When set, each replacement made is appended here in document order (not cleared first),
  // so that a preview or a diff can show what changed without comparing the texts.
  std::vector<ReplacedSpan>* spans = nullptr;
};

// One replacement: `oldLength` bytes at `oldOffset` of the document became `newLength` bytes
// at `newOffset` of the result.
struct ReplacedSpan {
  std::size_t oldOffset = 0;
  std::size_t oldLength = 0;
  std::size_t newOffset = 0;
  std::size_t newLength = 0;

  friend bool operator==(const ReplacedSpan&, const ReplacedSpan&) = default;
};

// Replaces every occurrence of `search` by `replacement` within the text segments (ModeText),
// the tag segments (ModeHtml) or the visible text (ModeVisible) of `html`; any other mode
// returns `html` unchanged. Positions
// and lengths are bytes. Occurrences are leftmost-first and never overlap; `replacement` is
// inserted exactly as given (with keep-case, in the occurrence's case form) and never searched
// again; an occurrence never includes a protected operator (" < ", " > ", " <= ", " >= ") nor
// crosses a segment boundary. An empty `search` changes nothing. Runs in time linear in the length
// of `html`. Never fails.
std::string ReplaceTagsOrText(std::string_view html, std::string_view search,
                              std::string_view replacement, ReplaceMode mode,
                              const Comparison& comparison);

// As above, writing the result to `out` (its buffer is cleared first, its capacity reused).
// Returns the number of replacements made.
std::size_t ReplaceTagsOrTextInto(std::string_view html, std::string_view search,
                                  std::string_view replacement, ReplaceMode mode,
                                  const Comparison& comparison, ByteOutput out);

// Whole-document replacement. With `radius` <= 0 every occurrence is replaced (leftmost-first,
// no overlaps). With `radius` > 0 an occurrence is replaced only when `nearText` stands wholly
// within the last `radius` bytes before it (in the document as changed so far) or wholly
// within the first `radius` bytes after it; an occurrence that fails is kept and the search
// resumes one byte after its start. An empty `nearText` counts as found in any non-empty
// window. Linear in the length of `html`, whatever the radius. Changes `html` in place.
void ReplaceNear(std::string& html, std::string_view search, std::string_view replacement,
                 bool ignoreCase, std::int32_t radius, std::string_view nearText,
                 TextEncoding encoding = TextEncoding::Utf8);

// As ReplaceNear, reading `html` and writing the result to `out` (cleared first). Returns the
// number of replacements made.
std::size_t ReplaceNearInto(std::string_view html, std::string_view search,
                            std::string_view replacement, const Comparison& comparison,
                            std::int32_t radius, std::string_view nearText, ByteOutput out);

}  // namespace tagfeger
