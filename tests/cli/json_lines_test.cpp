// The JSON strings of --json: every byte string is written so that it parses, and bytes that
// are not UTF-8 come back exactly through the surrogate escape.
#include "cli/json_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tagfeger::cli {
namespace {

TEST(JsonLinesTest, StringsEscapeWhatJsonForbidsAndKeepValidUtf8) {
  const struct {
    const char* rule;
    // A std::string rather than a char pointer, so the row with a zero byte keeps it; that row
    // builds its bytes with an explicit length and then appends the zero.
    std::string bytes;
    std::string json;
  } cases[] = {
      {"plain ASCII", "/site/a.htm", R"("/site/a.htm")"},
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
      {"line breaks and tab", "a\nb\rc\td", R"("a\nb\rc\td")"},
      {"other control bytes", std::string("a\x01\x1b\x7f", 4) + std::string(1, '\0'),
       R"("a\u0001\u001b\u007f\u0000")"},
      {"valid UTF-8 as it is", "/site/\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80.htm",
       "\"/site/\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80.htm\""},
      {"a Latin-1 byte", "caf\xE9.htm", R"("caf\udce9.htm")"},
      {"a sequence cut short", "a\xE2\x82", R"("a\udce2\udc82")"},
      {"an encoded surrogate is no valid UTF-8", "\xED\xB3\xA9", R"("\udced\udcb3\udca9")"},
  };
  for (const auto& c : cases) {
    // Names the failing rule in the test output, as every row runs in the same loop.
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(JsonString(c.bytes), c.json);
  }
}

TEST(JsonLinesTest, OutcomeAndSummaryAreOneObjectPerLine) {
  // Keys come out in a fixed order and the line ends in exactly one newline.
  EXPECT_EQ(OutcomeJsonLine({"/a", OutcomeStatus::Failed, 0, OutcomeReason::NotWritable, "nein"}),
            R"({"type":"file","path":"/a","status":"failed","replacements":0,)"
            R"("reason":"not-writable","error":"nein"})"
            "\n");
  RunReport report;
  // The changed outcome gives changed 1 and replacements 3; its reason None does not appear under
  // reasons.
  report.Add({"/a", OutcomeStatus::Changed, 3, OutcomeReason::None, {}});
  // The skipped outcome gives skipped 1 and the only entry in reasons, alias 1.
  report.Add({"/b", OutcomeStatus::Skipped, 0, OutcomeReason::Alias, {}});
  report.notReached = 2;
  // 1042 milliseconds are written as seconds 1.042.
  report.elapsed = std::chrono::milliseconds(1042);
  report.stopped = true;
  EXPECT_EQ(ReportJsonLine(report),
            R"({"type":"summary","changed":1,"replacements":3,"unchanged":0,"failed":0,)"
            R"("skipped":1,"notReached":2,"reasons":{"alias":1},"seconds":1.042,)"
            R"("stopped":true,"dryRun":false})"
            "\n");
}

}  // namespace
}  // namespace tagfeger::cli
