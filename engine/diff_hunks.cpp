// Hunks from the engine's replacements, without comparing lines, and their unified diff text.
#include "engine/diff_hunks.h"

#include <cstdint>
#include <cstring>

namespace tagfeger {
namespace {

constexpr char kLineFeed = '\n';

bool AtLineStart(std::string_view text, std::size_t pos) {
  return pos == 0 || pos >= text.size() || text[pos - 1] == kLineFeed;
}

// The start of the line that holds the byte at `pos`.
std::size_t LineStart(std::string_view text, std::size_t pos) {
  if (pos == 0) return 0;
  const std::size_t feed = text.rfind(kLineFeed, pos - 1);
  return feed == std::string_view::npos ? 0 : feed + 1;
}

// The start of the line after the one that holds the byte at `pos`, or the end.
std::size_t NextLineStart(std::string_view text, std::size_t pos) {
  const std::size_t feed = text.find(kLineFeed, pos);
  return feed == std::string_view::npos ? text.size() : feed + 1;
}

// Counts line feeds eight bytes at a time: a diff numbers the lines of the whole document,
// and a byte-by-byte count would cost more than the replacement itself.
std::size_t CountFeeds(std::string_view text, std::size_t begin, std::size_t end) {
  constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  std::size_t count = 0;
  std::size_t pos = begin;
  for (; pos + sizeof(std::uint64_t) <= end; pos += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    const std::uint64_t x = word ^ kFeeds;  // a zero byte where a line feed was
    // Exactly the zero bytes get their top bit set: no borrow crosses between bytes.
    const std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
    // One bit per byte at the top; the multiplication sums them into the highest byte (a
    // popcount instruction is not in the baseline instruction set).
    count += static_cast<std::size_t>(((zeros >> 7) * 0x0101010101010101ULL) >> 56);
  }
  for (; pos < end; ++pos) count += text[pos] == kLineFeed ? 1 : 0;
  return count;
}

// Whether at most `limit` line feeds stand in [begin, end), without counting further.
bool FeedsAtMost(std::string_view text, std::size_t begin, std::size_t end, std::size_t limit) {
  std::size_t seen = 0;
  for (std::size_t pos = begin; pos < end; ++pos) {
    const std::size_t feed = text.find(kLineFeed, pos);
    if (feed == std::string_view::npos || feed >= end) return true;
    if (++seen > limit) return false;
    pos = feed;
  }
  return true;
}

std::size_t CountLines(std::string_view text, std::size_t begin, std::size_t end) {
  if (begin == end) return 0;
  return CountFeeds(text, begin, end) + (text[end - 1] == kLineFeed ? 0 : 1);
}

// The changed lines, one entry per run of adjacent changed lines. A change ends at the first place
// after its replacement that starts a line on both sides; the text from the replacement's end
// to there is unchanged, so the new side follows by the same distance. A replacement that
// starts on or before the line there joins the change.
std::vector<ChangedLines> ChangedRegions(std::string_view before, std::string_view after,
                                         std::span<const ReplacedSpan> spans) {
  std::vector<ChangedLines> regions;
  for (const ReplacedSpan& span : spans) {
    if (before.substr(span.oldOffset, span.oldLength) ==
        after.substr(span.newOffset, span.newLength)) {
      continue;
    }
    const std::size_t lineStart = LineStart(before, span.oldOffset);
    if (regions.empty() || lineStart > regions.back().oldEnd) {
      regions.push_back({lineStart, 0, span.newOffset - (span.oldOffset - lineStart), 0});
    }
    std::size_t oldEnd = span.oldOffset + span.oldLength;
    std::size_t newEnd = span.newOffset + span.newLength;
    if (!AtLineStart(before, oldEnd) || !AtLineStart(after, newEnd)) {
      const std::size_t next = NextLineStart(before, oldEnd);
      newEnd += next - oldEnd;
      oldEnd = next;
    }
    regions.back().oldEnd = oldEnd;
    regions.back().newEnd = newEnd;
  }
  return regions;
}

// Counts lines from a position that only moves forward, so numbering all hunks is linear.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  std::size_t LineAt(std::size_t pos) {
    line_ += CountFeeds(text_, pos_, pos);
    pos_ = pos;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

void AppendLines(std::string& out, std::string_view text, char prefix, std::string_view colour,
                 std::string_view reset) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find(kLineFeed, start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    out += colour;
    out += prefix;
    out.append(text.substr(start, end - start));
    out += reset;
    out += kLineFeed;
    if (feed == std::string_view::npos) out += "\\ No newline at end of file\n";
    start = end + 1;
  }
}

// "l,n", or "l" for one line; an empty range names the line before it, as diff does.
std::string RangeText(std::size_t firstLine, std::size_t count) {
  std::string text = std::to_string(count == 0 ? firstLine - 1 : firstLine);
  if (count != 1) text.append(",").append(std::to_string(count));
  return text;
}

}  // namespace

std::vector<DiffHunk> BuildHunks(std::string_view before, std::string_view after,
                                 std::span<const ReplacedSpan> spans, std::size_t context) {
  const std::vector<ChangedLines> regions = ChangedRegions(before, after, spans);
  std::vector<DiffHunk> hunks;
  LineCounter oldLines(before);
  // The new side's line numbers follow from the old side's and the lines each change added or
  // removed, so only the old document is counted through.
  std::ptrdiff_t linesAdded = 0;
  for (std::size_t i = 0; i < regions.size();) {
    DiffHunk hunk;
    hunk.changes.push_back(regions[i]);
    for (++i; i < regions.size(); ++i) {
      if (!FeedsAtMost(before, hunk.changes.back().oldEnd, regions[i].oldBegin, 2 * context)) {
        break;
      }
      hunk.changes.push_back(regions[i]);
    }
    const ChangedLines& first = hunk.changes.front();
    const ChangedLines& last = hunk.changes.back();
    std::size_t begin = first.oldBegin;
    for (std::size_t n = 0; n < context && begin > 0; ++n) begin = LineStart(before, begin - 1);
    std::size_t end = last.oldEnd;
    for (std::size_t n = 0; n < context && end < before.size(); ++n) {
      end = NextLineStart(before, end);
    }
    hunk.oldBegin = begin;
    hunk.oldEnd = end;
    hunk.newBegin = first.newBegin - (first.oldBegin - begin);
    hunk.newEnd = last.newEnd + (end - last.oldEnd);
    hunk.oldFirstLine = oldLines.LineAt(hunk.oldBegin);
    hunk.newFirstLine =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(hunk.oldFirstLine) + linesAdded);
    hunk.oldLineCount = CountLines(before, hunk.oldBegin, hunk.oldEnd);
    hunk.newLineCount = CountLines(after, hunk.newBegin, hunk.newEnd);
    linesAdded += static_cast<std::ptrdiff_t>(hunk.newLineCount) -
                  static_cast<std::ptrdiff_t>(hunk.oldLineCount);
    hunks.push_back(std::move(hunk));
  }
  return hunks;
}

void AppendUnifiedDiff(std::string& out, std::string_view name, std::string_view before,
                       std::string_view after, std::span<const DiffHunk> hunks,
                       const DiffColours& colours) {
  if (hunks.empty()) return;
  for (const std::string_view side : {std::string_view("--- a/"), std::string_view("+++ b/")}) {
    out.append(colours.header).append(side).append(name).append(colours.reset) += kLineFeed;
  }
  for (const DiffHunk& hunk : hunks) {
    out.append(colours.hunk)
        .append("@@ -")
        .append(RangeText(hunk.oldFirstLine, hunk.oldLineCount))
        .append(" +")
        .append(RangeText(hunk.newFirstLine, hunk.newLineCount))
        .append(" @@")
        .append(colours.reset) += kLineFeed;
    std::size_t cursor = hunk.oldBegin;
    for (const ChangedLines& change : hunk.changes) {
      AppendLines(out, before.substr(cursor, change.oldBegin - cursor), ' ', {}, {});
      AppendLines(out, before.substr(change.oldBegin, change.oldEnd - change.oldBegin), '-',
                  colours.removed, colours.reset);
      AppendLines(out, after.substr(change.newBegin, change.newEnd - change.newBegin), '+',
                  colours.added, colours.reset);
      cursor = change.oldEnd;
    }
    AppendLines(out, before.substr(cursor, hunk.oldEnd - cursor), ' ', {}, {});
  }
}

}  // namespace tagfeger
