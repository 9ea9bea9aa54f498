// The replacements the engine reports, and the hunks and unified diff built from them.
#include "engine/diff_hunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/replace.h"

namespace tagfeger {
namespace {

// The bytes after replacement and one span per replacement, the two inputs BuildHunks needs
// besides the old text.
struct Replaced {
  std::string after;
  std::vector<ReplacedSpan> spans;
};

// Exact case, UTF-8, radius 0 and no term, so every occurrence is replaced; spans are recorded
// through out.spans, and the count returned is not needed.
Replaced ReplaceAll(std::string_view before, std::string_view search,
                    std::string_view replacement) {
  Replaced result;
  ByteOutput out{result.after};
  out.spans = &result.spans;
  (void)ReplaceNearInto(before, search, replacement, Comparison{false, TextEncoding::Utf8}, 0, {},
                        out);
  return result;
}

// Three lines of context by default, and the file name f gives the header lines a/f and b/f.
std::string Diff(std::string_view before, std::string_view search, std::string_view replacement,
                 std::size_t context = 3) {
  const Replaced replaced = ReplaceAll(before, search, replacement);
  std::string out;
  AppendUnifiedDiff(out, "f", before, replaced.after,
                    BuildHunks(before, replaced.after, replaced.spans, context));
  return out;
}

// Every reported span holds the replaced bytes on the old side and the replacement on the new
// one, and the text between spans is the same on both sides: the spans rebuild the result.
std::string Rebuild(std::string_view before, std::string_view after,
                    const std::vector<ReplacedSpan>& spans) {
  std::string rebuilt;
  std::size_t copied = 0;
  // Spans are taken in order of oldOffset; each copies the unchanged old bytes since the previous
  // span, then its new bytes from after.
  for (const ReplacedSpan& span : spans) {
    rebuilt.append(before.substr(copied, span.oldOffset - copied));
    rebuilt.append(after.substr(span.newOffset, span.newLength));
    // Skips the replaced old bytes; what follows the last span is appended after the loop.
    copied = span.oldOffset + span.oldLength;
  }
  rebuilt.append(before.substr(copied));
  return rebuilt;
}

TEST(ReplacedSpanTest, SpansRebuildTheResultInEveryMode) {
  // Ignoring case, "ab" occurs six times: in the class attribute, three times in the paragraph
  // text, as the tag name <ab>, and after the line feed. Text modes see four of them and tag mode
  // two.
  const std::string html = "<p class=\"Ab\">ab AB aB</p><ab>\nab";
  const struct {
    const char* name;
    ReplaceMode mode;
    std::size_t expectedSpans;
  } cases[] = {
      {"text segments", ReplaceMode::ModeText, 4},
      {"tag segments", ReplaceMode::ModeHtml, 2},
      {"visible text", ReplaceMode::ModeVisible, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string after;
    std::vector<ReplacedSpan> spans;
    ByteOutput out{after};
    out.spans = &spans;
    const std::size_t count =
        ReplaceTagsOrTextInto(html, "ab", "xyz", c.mode, Comparison{true, TextEncoding::Utf8}, out);
    EXPECT_EQ(count, c.expectedSpans);
    ASSERT_EQ(spans.size(), c.expectedSpans);
    for (const ReplacedSpan& span : spans) {
      // Each occurrence is two bytes and the replacement three, so new offsets drift by one per
      // span, which Rebuild must follow.
      EXPECT_EQ(span.oldLength, 2u);
      EXPECT_EQ(after.substr(span.newOffset, span.newLength), "xyz");
    }
    EXPECT_EQ(Rebuild(html, after, spans), after);
  }
}

TEST(ReplacedSpanTest, NewOffsetsCountFlushedBytes) {
  std::string document;
  for (int i = 0; i < 200; ++i) document += "0123456789 needle ";
  std::string buffer, streamed;
  std::vector<ReplacedSpan> spans;
  // Flushed pieces collect in streamed; the test shows that newOffset counts from the start of all
  // output, flushed bytes included, not from the buffer.
  ByteOutput out{buffer, [&streamed](std::string_view piece) { streamed.append(piece); }, 64};
  out.spans = &spans;
  const std::size_t count =
      ReplaceNearInto(document, "needle", "pin", Comparison{false, TextEncoding::Utf8}, 0, {}, out);
  ASSERT_EQ(count, 200u);
  ASSERT_EQ(spans.size(), 200u);
  // Each 18-byte repeat becomes 15 bytes, 3000 in all; the last "pin" is followed only by a space,
  // so it starts at 3000 - 4 = 2996.
  EXPECT_EQ(spans.back().newOffset, streamed.size() - 4);
  EXPECT_EQ(Rebuild(document, streamed, spans), streamed);
}

TEST(DiffHunksTest, UnifiedDiffOfTypicalChanges) {
  const struct {
    const char* name;
    std::string before, search, replacement, expected;
  } cases[] = {
      {"one line in the middle, three lines of context", "1\n2\n3\n4\nX\n6\n7\n8\n9\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-X\n+Y\n 6\n 7\n 8\n"},
      {"first line: no context before it", "X\n2\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n-X\n+Y\n 2\n"},
      {"last line without line feed", "1\nX", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n 1\n-X\n\\ No newline at end of file\n+Y\n"
       "\\ No newline at end of file\n"},
      {"context line without line feed", "X\n2", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n-X\n+Y\n 2\n\\ No newline at end of file\n"},
      {"CR stays a byte of its line", "a\r\nX\r\nc\r\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,3 +1,3 @@\n a\r\n-X\r\n+Y\r\n c\r\n"},
      {"a final line feed removed", "a\nX\n", "X\n", "X",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\n-X\n+X\n\\ No newline at end of file\n"},
      {"a final line feed added", "a\nX", "X", "X\n",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\n-X\n\\ No newline at end of file\n+X\n"},
      {"a whole line deleted", "a\nX\nc\n", "X\n", "",
       "--- a/f\n+++ b/f\n@@ -1,3 +1,2 @@\n a\n-X\n c\n"},
      {"two lines joined", "a\nb\nc\n", "a\n", "a ",
       "--- a/f\n+++ b/f\n@@ -1,3 +1,2 @@\n-a\n-b\n+a b\n c\n"},
      {"a line split", "a b\nc\n", " ", "\n",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,3 @@\n-a b\n+a\n+b\n c\n"},
      {"the whole document emptied", "X", "X", "",
       "--- a/f\n+++ b/f\n@@ -1 +0,0 @@\n-X\n\\ No newline at end of file\n"},
      {"adjacent lines form one change", "X1\nX2\nc\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,3 +1,3 @@\n-X1\n-X2\n+Y1\n+Y2\n c\n"},
      {"two replacements on one line", "aXbXc\n", "X", "YY",
       "--- a/f\n+++ b/f\n@@ -1 +1 @@\n-aXbXc\n+aYYbYYc\n"},
      {"six lines apart share a hunk", "X\n1\n2\n3\n4\n5\n6\nX\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,8 +1,8 @@\n-X\n+Y\n 1\n 2\n 3\n 4\n 5\n 6\n-X\n+Y\n"},
      {"seven lines apart make two hunks", "X\n1\n2\n3\n4\n5\n6\n7\nX\n", "X", "Y",
       "--- a/f\n+++ b/f\n@@ -1,4 +1,4 @@\n-X\n+Y\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-X\n"
       "+Y\n"},
      {"line numbers after a hunk that added lines", "X\n1\n2\n3\n4\n5\n6\n7\nX\n", "X", "Y\nZ",
       "--- a/f\n+++ b/f\n@@ -1,4 +1,5 @@\n-X\n+Y\n+Z\n 1\n 2\n 3\n@@ -6,4 +7,5 @@\n 5\n 6\n 7\n"
       "-X\n+Y\n+Z\n"},
      {"a replacement by the same bytes shows nothing", "a X b\n", "X", "X", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Diff(c.before, c.search, c.replacement), c.expected);
  }
}

TEST(DiffHunksTest, HunksGiveLineNumbersAndChangedLines) {
  const std::string before = "a\nb\nX\nd\n";
  const Replaced replaced = ReplaceAll(before, "X", "Y\nY");
  const std::vector<DiffHunk> hunks = BuildHunks(before, replaced.after, replaced.spans, 1);
  ASSERT_EQ(hunks.size(), 1u);
  const DiffHunk& hunk = hunks[0];
  EXPECT_EQ(hunk.oldFirstLine, 2u);
  EXPECT_EQ(hunk.newFirstLine, 2u);
  EXPECT_EQ(hunk.oldLineCount, 3u);
  EXPECT_EQ(hunk.newLineCount, 4u);
  EXPECT_EQ(before.substr(hunk.oldBegin, hunk.oldEnd - hunk.oldBegin), "b\nX\nd\n");
  EXPECT_EQ(replaced.after.substr(hunk.newBegin, hunk.newEnd - hunk.newBegin), "b\nY\nY\nd\n");
  ASSERT_EQ(hunk.changes.size(), 1u);
  // The values 4, 6, 4, 8 match the byte offsets of the changed old line X (bytes 4 to 6) and the
  // two new Y lines (bytes 4 to 8).
  EXPECT_EQ(hunk.changes[0], (ChangedLines{4, 6, 4, 8}));
}

// Headers are bold, the hunk line cyan, removed lines red and added lines green, each closed by a
// reset before its line feed; the context line " a" gets no escape.
TEST(DiffHunksTest, ColoursWrapTheMarkedLinesOnly) {
  const std::string before = "a\nX\n";
  const Replaced replaced = ReplaceAll(before, "X", "Y");
  std::string out;
  AppendUnifiedDiff(out, "f", before, replaced.after,
                    BuildHunks(before, replaced.after, replaced.spans), kTerminalColours);
  EXPECT_EQ(out,
            "\x1b[1m--- a/f\x1b[m\n\x1b[1m+++ b/f\x1b[m\n\x1b[36m@@ -1,2 +1,2 @@\x1b[m\n a\n"
            "\x1b[31m-X\x1b[m\n\x1b[32m+Y\x1b[m\n");
}

// Many changes far apart: each hunk is found from its replacement, so the count of hunks and
// the line numbers of the last one hold for a document of tens of thousands of lines.
TEST(DiffHunksTest, ManyChangesKeepTheirLineNumbers) {
  std::string before;
  constexpr int kLines = 40000;
  // Every tenth line is X, so changes are ten lines apart: nine unchanged lines exceed the six
  // that two contexts of three cover, and every change gets its own hunk.
  for (int i = 1; i <= kLines; ++i) before += (i % 10 == 0 ? "X\n" : "line\n");
  const Replaced replaced = ReplaceAll(before, "X", "Y");
  const std::vector<DiffHunk> hunks = BuildHunks(before, replaced.after, replaced.spans);
  ASSERT_EQ(hunks.size(), static_cast<std::size_t>(kLines / 10));
  EXPECT_EQ(hunks.back().oldFirstLine, static_cast<std::size_t>(kLines - 3));
  EXPECT_EQ(hunks.back().oldLineCount, 4u);
}

}  // namespace
}  // namespace tagfeger
