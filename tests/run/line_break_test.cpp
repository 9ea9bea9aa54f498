// Typed line breaks in the texts of a run take each file's own line break style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/replace_command.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

// '|' stands for a line break in the cases below.
std::string Breaks(std::string text, std::string_view lineBreak) {
  // Builds the result one char at a time: every '|' becomes lineBreak and every other byte passes
  // unchanged, so "a|b" with "\r\n" gives "a\r\nb".
  std::string result;
  for (const char c : text) {
    if (c == '|') {
      result.append(lineBreak);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

// One row of the table below; each row is run against a CR LF file and an LF file, and typed once
// with each break style.
struct Case {
  const char* name;
  ReplaceMode mode;
  const char* file;
  const char* search;
  const char* replacement;
  const char* nearTerm;  // empty: no proximity condition
  const char* expected;
};

// All texts use '|' so that Breaks can render them in either style; each expected text must hold
// for both files alike.
const Case kCases[] = {
    {"cells joined across a line break", ReplaceMode::ModeTextHtml, "<td>a</td>|<td>b</td>|",
     "</td>|<td>", "</td><td>", "", "<td>a</td><td>b</td>|"},
    {"text of two lines", ReplaceMode::ModeText, "<p>Zeile eins|Zeile zwei</p>|", "eins|Zeile",
     "eins|und|Zeile", "", "<p>Zeile eins|und|Zeile zwei</p>|"},
    {"tag of two lines", ReplaceMode::ModeHtml, "<a|href=\"x\">a|href</a>|", "a|href",
     "a class=\"k\"|href", "", "<a class=\"k\"|href=\"x\">a|href</a>|"},
    {"one line becomes two", ReplaceMode::ModeTextHtml, "<br>alt|", "alt", "neu|neu", "",
     "<br>neu|neu|"},
    {"proximity term of two lines", ReplaceMode::ModeTextHtml, "<h1>T</h1>|<p>alt</p>|", "alt",
     "neu", "</h1>|<p>", "<h1>T</h1>|<p>neu</p>|"},
};

class LineBreakTest : public RunTest {
 protected:
  // Loads a case into the view's inputs with the typed break style; the proximity condition is
  // ticked only when nearTerm is non-empty, and the radius of 20 matters only then.
  void Use(const Case& c, std::string_view typedBreak) {
    view_.inputs.currentMode = c.mode;
    view_.inputs.searchText = Breaks(c.search, typedBreak);
    view_.inputs.replaceText = Breaks(c.replacement, typedBreak);
    view_.inputs.nearTermText = Breaks(c.nearTerm, typedBreak);
    view_.inputs.nearTicked = *c.nearTerm != '\0';
    view_.inputs.nearRadius = 20;
  }
};

TEST_F(LineBreakTest, TypedBreaksTakeTheStyleOfEachFile) {
  for (const Case& c : kCases) {
    // Each case is typed both ways, so the five cases give ten runs of two files each.
    for (const std::string_view typed : {"\n", "\r\n"}) {
      SCOPED_TRACE(std::string(c.name) + (typed == "\n" ? ", typed with LF" : ", with CR LF"));
      // Both files are written afresh on every pass, so the previous pass's replacement does not
      // carry over.
      const fs::path crlf = File("crlf.htm", Breaks(c.file, "\r\n"));
      const fs::path lf = File("lf.htm", Breaks(c.file, "\n"));
      view_.SetRows({crlf.string(), lf.string()});
      Use(c, typed);
      // Both files change in every case, which shows the typed break matched each file's own
      // style.
      EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
      EXPECT_EQ(ReadFile(crlf), Breaks(c.expected, "\r\n"));
      EXPECT_EQ(ReadFile(lf), Breaks(c.expected, "\n"));
    }
  }
}

TEST_F(LineBreakTest, MixedFilesFollowTheirFirstBreakAndKeepTheRest) {
  // crlfFirst begins with CR LF but holds one lone LF, lfFirst is the reverse, and none has no
  // break at all.
  const fs::path crlfFirst = File("crlf-first.htm", "a\r\nb\nc\r\n");
  const fs::path lfFirst = File("lf-first.htm", "a\nb\r\nc\n");
  const fs::path none = File("none.htm", "b");
  view_.SetRows({crlfFirst.string(), lfFirst.string(), none.string()});
  view_.inputs.searchText = "b";
  view_.inputs.replaceText = "x\ny";
  // The replacement's LF is written in each file's first break style: CR LF in crlfFirst and LF in
  // lfFirst and in the breakless file, while the files' other breaks stay as they were.
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 3);
  EXPECT_EQ(ReadFile(crlfFirst), "a\r\nx\r\ny\nc\r\n");
  EXPECT_EQ(ReadFile(lfFirst), "a\nx\ny\r\nc\n");
  EXPECT_EQ(ReadFile(none), "x\ny");

  // A two-line search text is written in the style of the first break: an LF file's one CR LF
  // pair is not its line break.
  view_.inputs.searchText = "x\r\ny\nc";
  view_.inputs.replaceText = "z";
  // Both typed breaks become the file's first style: crlfFirst would need "x\r\ny\r\nc" but holds
  // "x\r\ny\nc", lfFirst would need "x\ny\nc" but holds "x\ny\r\nc", and none has no "c", so
  // nothing matches.
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 0);
  view_.inputs.searchText = "a\r\nx";
  // "a\r\nx" becomes "a\r\nx" in crlfFirst and "a\nx" in lfFirst, so both match; none holds no
  // "a".
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(crlfFirst), "z\r\ny\nc\r\n");
  EXPECT_EQ(ReadFile(lfFirst), "z\ny\r\nc\n");
}

TEST_F(LineBreakTest, TheLogShowsTheTextsAsTyped) {
  const fs::path crlf = File("crlf.htm", "<td>a</td>\r\n<td>b</td>\r\n");
  view_.SetRows({crlf.string()});
  view_.inputs.searchText = "</td>\n<td>";
  view_.inputs.replaceText = "</td>\n\n<td>";
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  // The two typed LFs are written as two CR LFs.
  EXPECT_EQ(ReadFile(crlf), "<td>a</td>\r\n\r\n<td>b</td>\r\n");
  const std::vector<std::string> log = LogLines();
  ASSERT_GE(log.size(), 5u);
  // Lines splits only at CR LF, so the typed LF stays inside one log entry; entries 3 and 4 are
  // this run's search and replacement lines.
  EXPECT_EQ(log[3], "Suche nach=''</td>\n<td>''");
  EXPECT_EQ(log[4], "Ersetze durch=''</td>\n\n<td>''");
}

TEST_F(LineBreakTest, RawBytesStayAsGiven) {
  const fs::path crlf = File("crlf.htm", "a\r\nb\nc");
  view_.SetRows({crlf.string()});
  ReplaceRunOptions options;
  // With rawTexts, the texts are used byte for byte: "b\nc" matches the file's lone LF, and "x\ny"
  // is written with LF even though the file's first break is CR LF.
  options.rawTexts = ReplaceRunOptions::RawTexts{"b\nc", "x\ny", ""};
  EXPECT_EQ(SuchenUndErsetzen(view_, log_, RealFileOperations(), options).changed, 1);
  EXPECT_EQ(ReadFile(crlf), "a\r\nx\ny");
  options.rawTexts = ReplaceRunOptions::RawTexts{"a\nx", "z", ""};
  // "a\nx" is not turned into CR LF, so it misses the file's "a\r\nx" and the file stays as it is.
  EXPECT_EQ(SuchenUndErsetzen(view_, log_, RealFileOperations(), options).changed, 0);
  EXPECT_EQ(ReadFile(crlf), "a\r\nx\ny");
}

}  // namespace
}  // namespace tagfeger
