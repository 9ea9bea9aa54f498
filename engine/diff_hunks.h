// The changes of a transformed document as diff hunks of whole lines, and their unified diff.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"

namespace tagfeger {

// A stretch of whole lines that changed: bytes [oldBegin, oldEnd) of the old document became
// bytes [newBegin, newEnd) of the new one. Lines end after each LF (a CR is a byte of its line);
// a last line without LF ends at the end of the document. Either side may be empty.
struct ChangedLines {
  std::size_t oldBegin = 0, oldEnd = 0;
  std::size_t newBegin = 0, newEnd = 0;

  friend bool operator==(const ChangedLines&, const ChangedLines&) = default;
};

// One hunk: whole lines [oldBegin, oldEnd) and [newBegin, newEnd) with the context around and
// between its changes, which is the same on both sides. Line numbers are 1-based: the number
// the line at oldBegin (newBegin) has, also when the range is empty.
struct DiffHunk {
  std::size_t oldBegin = 0, oldEnd = 0;
  std::size_t newBegin = 0, newEnd = 0;
  std::size_t oldFirstLine = 1, newFirstLine = 1;
  std::size_t oldLineCount = 0, newLineCount = 0;
  std::vector<ChangedLines> changes;  // in document order, each within the hunk's ranges
};

// The hunks of a document `before` that became `after` by the replacements `spans` (as the
// engine reports them: in order, not overlapping, everything between them unchanged). A
// replacement by identical bytes changes nothing and is left out. Each change takes the whole
// lines it touches; `context` unchanged lines stand before and after, and changes with at most
// 2 * `context` lines between them share a hunk. Linear in the size of both documents.
[[nodiscard]] std::vector<DiffHunk> BuildHunks(std::string_view before, std::string_view after,
                                               std::span<const ReplacedSpan> spans,
                                               std::size_t context = 3);

// The escape sequences a terminal colours the parts of a diff with; empty for plain text.
struct DiffColours {
  std::string_view header, hunk, removed, added, reset;
};
inline constexpr DiffColours kNoColours{};
inline constexpr DiffColours kTerminalColours{"\x1b[1m", "\x1b[36m", "\x1b[31m", "\x1b[32m",
                                              "\x1b[m"};

// Appends the unified diff of one file to `out`: "--- a/NAME", "+++ b/NAME", then each hunk
// as "@@ -l,n +l,n @@" and its lines prefixed by " ", "-" or "+", bytes as they are, with
// "\ No newline at end of file" after a last line without LF. Nothing when `hunks` is empty.
void AppendUnifiedDiff(std::string& out, std::string_view name, std::string_view before,
                       std::string_view after, std::span<const DiffHunk> hunks,
                       const DiffColours& colours = kNoColours);

}  // namespace tagfeger
