// Keep-case: each replacement takes the case form of its occurrence, read in the document's
// encoding, alike for fixed texts in every mode and for patterns.
#include "engine/keep_case.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/regex_pattern.h"
#include "engine/regex_replace.h"
#include "engine/regex_replacement.h"
#include "engine/replace.h"

namespace tagfeger {
namespace {

constexpr TextEncoding kUtf8 = TextEncoding::Utf8;
constexpr TextEncoding k1252 = TextEncoding::Windows1252;

// Designated initializers; any field of Comparison not named keeps its default.
Comparison KeepCase(TextEncoding encoding) {
  return {.ignoreCase = true, .encoding = encoding, .keepCase = true};
}

// A fixed-text row; `search` holds no pattern syntax, so the same row serves as a pattern.
struct Row {
  const char* rule;
  TextEncoding encoding;
  // expected is the whole document after every occurrence has been replaced in its own case form.
  std::string doc, search, replacement, expected;
};

// A function-local static, built once and shared by the fixed-text and pattern tests so both
// follow the same rows. By the rows, all small lowers the replacement and all capitals raise it. A
// capital first letter raises only the replacement's first letter, one capital letter counts as a
// capital first letter, and mixed case or no letters leave the replacement as typed.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"all small", kUtf8, "alpha.", "alpha", "beTa", "beta."},
      {"all capitals", kUtf8, "ALPHA.", "alpha", "beTa", "BETA."},
      {"a capital first letter", kUtf8, "Alpha.", "alpha", "beta", "Beta."},
      {"a capital first letter keeps the rest as typed", kUtf8, "Alpha.", "alpha", "beTa", "BeTa."},
      {"mixed case takes the replacement as typed", kUtf8, "aLpHa ALPHa", "alpha", "beTa",
       "beTa beTa"},
      {"one capital letter counts as a capital first letter", kUtf8, "A a", "a", "the", "The the"},
      {"a match with no letters takes it as typed", kUtf8, "1-2", "1-2", "Uno", "Uno"},
      {"a replacement of several words", kUtf8, "ALPHA Alpha alpha", "alpha", "beta gamma",
       "BETA GAMMA Beta gamma beta gamma"},
      {"every occurrence on its own", kUtf8, "alpha ALPHA", "alpha", "Beta", "beta BETA"},
      {"umlauts and S caron", kUtf8,
       "\xC3\x84PFEL \xC5\xA0"
       "al",
       "\xC3\xA4pfel",
       "\xC5\xA1"
       "al",
       "\xC5\xA0"
       "AL \xC5\xA0"
       "al"},
      {"S caron decides the form", kUtf8,
       "\xC5\xA0"
       "AL \xC5\xA0"
       "al \xC5\xA1"
       "al",
       "\xC5\xA1"
       "al",
       "tee", "TEE Tee tee"},
      {"sharp s stays in capitals", kUtf8, "GASSE", "gasse",
       "stra\xC3\x9F"
       "e",
       "STRA\xC3\x9F"
       "E"},
      {"sharp s becomes capital sharp s in a document that has one", kUtf8, "GASSE \xE1\xBA\x9E",
       "gasse",
       "stra\xC3\x9F"
       "e",
       "STRA\xE1\xBA\x9E"
       "E \xE1\xBA\x9E"},
      {"capital sharp s in small letters", kUtf8, "gasse", "gasse",
       "STRA\xE1\xBA\x9E"
       "E",
       "stra\xC3\x9F"
       "e"},
      {"sharp s in a match fits capitals and small letters", kUtf8,
       "STRA\xC3\x9F"
       "E Stra\xC3\x9F"
       "e",
       "stra\xC3\x9F"
       "e",
       "weg", "WEG Weg"},
      {"a capital changes the replacement's length", kUtf8, "XX", "xx", "\xC5\xBF\xC5\xBF", "SS"},
      {"Windows-1252: all small", k1252, "alpha.", "alpha", "beTa", "beta."},
      {"Windows-1252: all capitals", k1252, "ALPHA.", "alpha", "beTa", "BETA."},
      {"Windows-1252: a capital first letter", k1252, "Alpha.", "alpha", "beta", "Beta."},
      {"Windows-1252: mixed case", k1252, "aLpHa", "alpha", "beTa", "beTa"},
      {"Windows-1252: several words", k1252, "ALPHA Alpha", "alpha", "beta gamma",
       "BETA GAMMA Beta gamma"},
      {"Windows-1252: S caron, umlauts and y diaeresis", k1252,
       "\x8A"
       "AL \x8A"
       "al \x9A"
       "al",
       "\x9A"
       "al",
       "\x9Ar\xFC\xFF", "\x8AR\xDC\x9F \x8Ar\xFC\xFF \x9Ar\xFC\xFF"},
      {"Windows-1252: sharp s stays in capitals", k1252, "GASSE", "gasse",
       "stra\xDF"
       "e",
       "STRA\xDF"
       "E"},
      {"Windows-1252: micro sign has no capital in the code page", k1252, "\xB5 \xB5m", "\xB5",
       "Mu", "Mu Mum"},
      {"Windows-1252: a match with no letters", k1252, "1-2", "1-2", "Uno", "Uno"},
  };
  return rows;
}

// Each row runs four ways: ReplaceNearInto directly, ModeText, ModeVisible, and again with the
// term "@" put before the document and a radius of 1000, so the term is near every occurrence.
TEST(KeepCaseTest, FixedTextTakesTheCaseOfEachOccurrenceInEveryMode) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.rule);
    const Comparison comparison = KeepCase(row.encoding);
    std::string result;
    ReplaceNearInto(row.doc, row.search, row.replacement, comparison, 0, "", ByteOutput{result});
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(
        ReplaceTagsOrText(row.doc, row.search, row.replacement, ReplaceMode::ModeText, comparison),
        row.expected);
    EXPECT_EQ(ReplaceTagsOrText(row.doc, row.search, row.replacement, ReplaceMode::ModeVisible,
                                comparison),
              row.expected);
    // With a proximity term that every occurrence has near it.
    ReplaceNearInto("@ " + row.doc, row.search, row.replacement, comparison, 1000, "@",
                    ByteOutput{result});
    EXPECT_EQ(result, "@ " + row.expected);
  }
}

// Compiles with the comparison's ignoreCase and encoding, then parses the replacement against the
// compiled pattern. A compile or parse error is returned as "error: " plus its message, so a
// failing row shows the message in the comparison.
std::string PatternReplace(std::string_view doc, std::string_view pattern,
                           std::string_view replacement, const Comparison& comparison,
                           ReplaceMode mode = ReplaceMode::ModeTextHtml) {
  PatternError error;
  const std::unique_ptr<RegexPattern> compiled =
      RegexPattern::Compile(pattern, {comparison.ignoreCase, comparison.encoding, false}, error);
  if (!compiled) return "error: " + error.message;
  const std::optional<ReplacementTemplate> parsed =
      ReplacementTemplate::Parse(replacement, *compiled, error);
  if (!parsed) return "error: " + error.message;
  std::string result;
  const PatternOutcome outcome = ReplacePatternInto(
      doc, {*compiled, *parsed, mode, comparison, 0, nullptr, PatternLimits{}}, ByteOutput{result});
  // Any failure of the run itself collapses into one fixed text, since the outcome carries no
  // message here.
  return outcome.failure == PatternFailure::None ? result : "error: failed";
}

// Checked in the default ModeTextHtml and in ModeText, each against the same expected result as
// fixed text.
TEST(KeepCaseTest, PatternTakesTheCaseOfEachMatchAsFixedTextDoes) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(PatternReplace(row.doc, row.search, row.replacement, KeepCase(row.encoding)),
              row.expected);
    EXPECT_EQ(PatternReplace(row.doc, row.search, row.replacement, KeepCase(row.encoding),
                             ReplaceMode::ModeText),
              row.expected);
  }
}

TEST(KeepCaseTest, TheWholeMatchDecidesNotTheGroupsTheReplacementNames) {
  struct Case {
    const char* rule;
    TextEncoding encoding;
    std::string doc, pattern, replacement, expected;
  } cases[] = {
      {"a group of small letters in a match with a capital first letter", kUtf8, "Alpha", "a(lpha)",
       "$1", "Lpha"},
      {"a group of small letters in a match in capitals", kUtf8, "ALPHA", "a(lpha)", "x$1",
       "XLPHA"},
      {"swapped words take the first word's capital", kUtf8, "Hello world", "(\\w+) (\\w+)",
       "$2 $1", "World Hello"},
      {"two words in capitals", kUtf8, "HELLO WORLD", "(\\w+) (\\w+)", "$2 $1", "WORLD HELLO"},
      {"a case change of the replacement yields to the match's form", kUtf8, "ALPHA alpha", "alpha",
       "\\L$0-x", "ALPHA-X alpha-x"},
      {"a mixed match keeps the replacement's own case changes", kUtf8, "aLPHA", "alpha", "\\u$0",
       "ALPHA"},
      {"Windows-1252: a group of S caron", k1252,
       "\x8A"
       "AL",
       "(\x9A)al", "$1x", "\x8AX"},
      {"Windows-1252: a group of small letters", k1252,
       "\x8A"
       "al",
       "\x9A(al)", "$1", "Al"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(PatternReplace(c.doc, c.pattern, c.replacement, KeepCase(c.encoding)), c.expected);
  }
}

TEST(KeepCaseTest, ExactCaseInsertsTheReplacementAsTyped) {
  // Without ignoring case, keepCase changes nothing: only ALPHA matches and beta goes in as typed.
  const Comparison exact{.ignoreCase = false, .encoding = kUtf8, .keepCase = true};
  EXPECT_EQ(ReplaceTagsOrText("ALPHA alpha", "ALPHA", "beta", ReplaceMode::ModeText, exact),
            "beta alpha");
  EXPECT_EQ(PatternReplace("ALPHA alpha", "ALPHA", "beta", exact), "beta alpha");
}

TEST(KeepCaseTest, RecordedReplacementsHaveTheLengthOfTheFormWritten) {
  std::string result;
  std::vector<ReplacedSpan> spans;
  ByteOutput out{result};
  out.spans = &spans;
  ReplaceTagsOrTextInto("x X", "x",
                        "\xC5\xBF"
                        "a",
                        ReplaceMode::ModeText, KeepCase(kUtf8), out);
  EXPECT_EQ(result,
            "\xC5\xBF"
            "a Sa");
  // The small x takes the replacement as typed, three bytes. The capital X counts as a capital
  // first letter, so the long s becomes S and the written form is two bytes. The values match old
  // offset and length, then new offset and length, with the second new offset 3 + 1 = 4.
  const std::vector<ReplacedSpan> expected = {{0, 1, 0, 3}, {2, 1, 4, 2}};
  EXPECT_EQ(spans, expected);
}

// Only letters of the encoding count. Sharp s alone has no capital form, so it reads as AsTyped,
// and a single capital after a digit reads as all capitals. Signs before a letter are skipped, and
// invalid UTF-8 bytes have no case. Bytes that are letters in Windows-1252 are no letters in
// UTF-8.
TEST(KeepCaseTest, CaseFormOfReadsLettersOfTheEncodingOnly) {
  struct Case {
    const char* rule;
    TextEncoding encoding;
    std::string occurrence;
    CaseForm expected;
  } cases[] = {
      {"empty", kUtf8, "", CaseForm::AsTyped},
      {"digits and signs", kUtf8, "12-3", CaseForm::AsTyped},
      {"sharp s alone", kUtf8, "\xC3\x9F", CaseForm::AsTyped},
      {"capital sharp s is a capital", kUtf8,
       "STRA\xE1\xBA\x9E"
       "E",
       CaseForm::Capitals},
      {"a capital after a digit", kUtf8, "1A", CaseForm::Capitals},
      {"a capital after a digit and small letters", kUtf8, "2Nd", CaseForm::AsTyped},
      {"punctuation before a capital first letter", kUtf8, "'Alpha", CaseForm::FirstCapital},
      {"Greek", kUtf8, "\xCE\xA9\xCE\xBC\xCE\xB5\xCE\xB3\xCE\xB1", CaseForm::FirstCapital},
      {"invalid bytes have no case", kUtf8,
       "\xFF"
       "ab",
       CaseForm::Small},
      {"Windows-1252 reads bytes as its letters", k1252, "\xC4\xD6", CaseForm::Capitals},
      {"the same bytes are no letters in UTF-8", kUtf8, "\xC4\xD6", CaseForm::AsTyped},
      {"Windows-1252: Y diaeresis is small", k1252, "\xFF", CaseForm::Small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(CaseFormOf(c.occurrence, c.encoding), c.expected);
  }
}

}  // namespace
}  // namespace tagfeger
