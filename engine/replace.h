// The document transformation: replacement in text or tag segments, and whole-document
// replacement with an optional proximity condition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tagfeger {

// Where a replacement applies. The values are stored in the log ("Mode=") and are the
// indexes of the mode option buttons; any other value replaces nothing.
enum class ReplaceMode : std::int16_t { ModeText = 0, ModeHtml = 1, ModeTextHtml = 2 };

// The mode as the log writes it and the window numbers its option buttons.
[[nodiscard]] constexpr int ModeNumber(ReplaceMode mode) { return static_cast<int>(mode); }

// How the bytes of a document are read when letter case is ignored.
enum class TextEncoding : std::uint8_t { Windows1252 = 0, Utf8 = 1 };

// The engine's comparison setting. IgnoreCase true: letters match regardless of case, by
// Windows-1252's letters or by Unicode simple case folding per code point (UTF-8; invalid
// bytes match only themselves). IgnoreCase false: bytes must be identical.
struct Comparison {
  bool IgnoreCase = true;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Where transformed bytes go. Appends to `buffer`; when `flush` is set, the result is handed
// to it instead, in order, in pieces of about `flushThreshold` bytes or more (long unchanged
// stretches go straight from the document, without a copy), and `buffer` only collects the
// small pieces in between; so a caller can stream a large result instead of holding it whole.
struct ByteOutput {
  std::string& buffer;
  std::function<void(std::string_view)> flush = {};
  std::size_t flushThreshold = std::size_t{1} << 22;
};

// Replaces every occurrence of Ist by Soll within the text segments (ModeText) or the tag
// segments (ModeHtml) of Html; any other mode returns Html unchanged. Positions and lengths
// are bytes. Occurrences are leftmost-first and never overlap; Soll is inserted exactly as
// given and never searched again; an occurrence never includes a protected operator
// (" < ", " > ", " <= ", " >= ") nor crosses a segment boundary. An empty Ist changes nothing.
// Runs in time linear in Html's length. Never fails.
std::string ReplaceTagsOrText(std::string_view Html, std::string_view Ist, std::string_view Soll,
                              ReplaceMode ReplaceMode, const Comparison& comparison);

// As above, writing the result to `out` (its buffer is cleared first, its capacity reused).
// Returns the number of replacements made.
std::size_t ReplaceTagsOrTextInto(std::string_view Html, std::string_view Ist,
                                  std::string_view Soll, ReplaceMode ReplaceMode,
                                  const Comparison& comparison, ByteOutput out);

// Whole-document replacement. With Radius <= 0 every occurrence is replaced (leftmost-first,
// no overlaps). With Radius > 0 an occurrence is replaced only when NearText stands wholly
// within the last Radius bytes before it (in the document as changed so far) or wholly
// within the first Radius bytes after it; an occurrence that fails is kept and the search
// resumes one byte after its start. An empty NearText counts as found in any non-empty
// window. Linear in Html's length, whatever the radius. Changes Html in place.
void ReplaceNear(std::string& Html, std::string_view Ist, std::string_view Soll, bool IgnoreCase,
                 std::int32_t Radius, std::string_view NearText,
                 TextEncoding encoding = TextEncoding::Utf8);

// As ReplaceNear, reading Html and writing the result to `out` (cleared first). Returns the
// number of replacements made.
std::size_t ReplaceNearInto(std::string_view Html, std::string_view Ist, std::string_view Soll,
                            const Comparison& comparison, std::int32_t Radius,
                            std::string_view NearText, ByteOutput out);

}  // namespace tagfeger
