// The snippets a list of occurrences shows and the compact list that keeps them.
#include "run/found_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tagfeger {
namespace {

// The occurrence of `needle` (its `nth`, from 0) in `content`, as LocateOccurrences makes it.
FoundOccurrence Occurrence(const std::string& content, const std::string& needle, int nth = 0) {
  // Each next search starts one byte past the previous match, so overlapping matches are counted
  // too.
  std::size_t offset = content.find(needle);
  for (int i = 0; i < nth; ++i) offset = content.find(needle, offset + 1);
  // Old and new positions are the same, as for a replacement of equal length. Only the one
  // occurrence of this span is returned.
  const ReplacedSpan span{offset, needle.size(), offset, needle.size()};
  std::vector<FoundOccurrence> located;
  LocateOccurrences(content, std::span(&span, 1), located);
  return located.at(0);
}

std::string Shown(const std::string& content, const Snippet& snippet) {
  // Brackets mark the sides where CutSnippet cut the line, so one string shows both the bytes and
  // the cuts.
  return (snippet.cutBefore ? "[" : "") +
         content.substr(snippet.begin, snippet.end - snippet.begin) + (snippet.cutAfter ? "]" : "");
}

TEST(CutSnippetTest, ShowsTheWholeLineOrCutsItAroundTheOccurrence) {
  const std::string longLine = std::string(100, 'a') + "ALT" + std::string(100, 'b');
  // "a", a two-byte letter, then the occurrence at byte 12 with a two-byte letter at bytes 31 and
  // 32: a cut of 30 bytes with 10 before it would fall into both letters.
  const std::string start = "a\xC3\xA4";
  const std::string rest =
      std::string(9, 'c') + "ALT" + std::string(16, 'b') + "\xC3\xA4" + std::string(20, 'b');
  struct Case {
    const char* rule;
    std::string content;
    std::string needle;
    bool utf8;
    std::string shown;  // "[" and "]" where the line was cut
  };
  const std::vector<Case> cases = {
      {"a short line whole, its line feed included", "x\nein alt wort\ny", "alt", true,
       "ein alt wort\n"},
      {"a CR LF break is kept whole", "ein alt\r\nzwei", "alt", true, "ein alt\r\n"},
      {"the last line has no break", "eins\nalt", "alt", true, "alt"},
      {"an occurrence over a break shows both lines", "a\nb alt\nneu c\nd", "alt\nneu", true,
       "b alt\nneu c\n"},
      {"an occurrence that ends with the break ends the snippet", "b alt\nc", "alt\n", true,
       "b alt\n"},
      {"a long line keeps 10 bytes before it and the rest after", longLine, "ALT", true,
       "[" + std::string(10, 'a') + "ALT" + std::string(17, 'b') + "]"},
      {"near the line's end the room goes to what stands before", std::string(100, 'a') + "ALT!",
       "ALT", true, "[" + std::string(26, 'a') + "ALT!"},
      {"near the line's start nothing is cut before", "xALT" + std::string(100, 'b'), "ALT", true,
       "xALT" + std::string(26, 'b') + "]"},
      {"a UTF-8 letter is never cut in two", start + rest, "ALT", true,
       "[" + std::string(9, 'c') + "ALT" + std::string(16, 'b') + "]"},
      {"Windows-1252 bytes may be cut anywhere", start + rest, "ALT", false,
       "[\xA4" + std::string(9, 'c') + "ALT" + std::string(16, 'b') + "\xC3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // 30 is the most bytes a snippet may hold; 10 is the room asked for before the occurrence.
    const Snippet snippet = CutSnippet(c.content, Occurrence(c.content, c.needle), c.utf8, 30, 10);
    EXPECT_EQ(Shown(c.content, snippet), c.shown);
    EXPECT_LE(snippet.end - snippet.begin, 30u);
  }
}

TEST(FoundListTest, KeepsLinesColumnsAndMarkedSnippetsFileByFile) {
  FoundList list;
  const std::string first = "<p>alt</p>\n<b>neu alt</b>\r\n";
  list.AddFile("/s/a.htm", first,
               std::vector{Occurrence(first, "alt"), Occurrence(first, "alt", 1)});
  // A problem row is a file entry without occurrences. It counts in Files but not in
  // FilesWithOccurrences.
  list.AddProblem("/s/gone.htm", "No such file or directory [2]");
  FoundList more;
  const std::string second = "alt alt";  // two on one line: their snippet is kept once
  more.AddFile("/s/b.htm", second,
               std::vector{Occurrence(second, "alt"), Occurrence(second, "alt", 1)});
  // Append adds the other list's files after this list's, and the occurrence indices follow on, as
  // FileOf shows.
  list.Append(std::move(more));

  ASSERT_EQ(list.Files().size(), 3u);
  EXPECT_EQ(list.Files()[1].problem, "No such file or directory [2]");
  EXPECT_EQ(list.FilesWithOccurrences(), 2);
  const auto& occurrences = list.Occurrences();
  ASSERT_EQ(occurrences.size(), 4u);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < occurrences.size(); ++i) {
    const FoundList::Occurrence& o = occurrences[i];
    // markBegin and markLength place the occurrence inside its snippet, so the brackets below wrap
    // exactly the found text.
    const std::string snippet(list.SnippetOf(o));
    shown.push_back(list.Files()[list.FileOf(i)].path + ":" + std::to_string(o.line) + ":" +
                    std::to_string(o.column) + ":" + snippet.substr(0, o.markBegin) + "[" +
                    snippet.substr(o.markBegin, o.markLength) + "]" +
                    snippet.substr(o.markBegin + o.markLength));
  }
  // Columns are 1-based byte counts: "<p>" puts the first "alt" at column 4 and "<b>neu " the
  // second at 8. Each snippet keeps its line break, LF or CR LF.
  EXPECT_EQ(shown, (std::vector<std::string>{"/s/a.htm:1:4:<p>[alt]</p>\n",
                                             "/s/a.htm:2:8:<b>neu [alt]</b>\r\n",
                                             "/s/b.htm:1:1:[alt] alt", "/s/b.htm:1:5:alt [alt]"}));
  EXPECT_EQ(occurrences[2].text, occurrences[3].text);
}

// However long the lines, an occurrence keeps at most kSnippetBytes of them.
TEST(FoundListTest, MemoryGrowsWithTheOccurrencesNotWithTheFile) {
  // 100 lines of 10004 bytes each, about a megabyte, each with "alt" at byte 5000 of its line.
  std::string content;
  std::vector<FoundOccurrence> found;
  for (int line = 0; line < 100; ++line) {
    const std::size_t start = content.size();
    content += std::string(5000, 'x') + "alt" + std::string(5000, 'y') + "\n";
    const ReplacedSpan span{start + 5000, 3, start + 5000, 3};
    std::vector<FoundOccurrence> one;
    LocateOccurrences(content, std::span(&span, 1), one);
    found.push_back(one.at(0));
  }
  FoundList list;
  list.AddFile("/s/big.htm", content, found);
  ASSERT_EQ(list.Occurrences().size(), 100u);
  std::size_t kept = 0;
  for (const FoundList::Occurrence& o : list.Occurrences()) {
    EXPECT_LE(o.textLength, kSnippetBytes);
    // 5000 bytes stand on each side of every "alt", more than a snippet holds, so each snippet is
    // cut at both ends.
    EXPECT_TRUE(o.cutBefore && o.cutAfter);
    EXPECT_EQ(list.SnippetOf(o).substr(o.markBegin, o.markLength), "alt");
    kept += o.textLength;
  }
  // The total kept is bounded by 100 snippets, not by the roughly one megabyte of content.
  EXPECT_LE(kept, 100 * kSnippetBytes);
  EXPECT_EQ(list.Occurrences()[99].line, 100);
}

}  // namespace
}  // namespace tagfeger
