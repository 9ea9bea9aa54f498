// Pattern replacement: the pattern language as files in UTF-8 and Windows-1252 see it, Perl's
// empty matches, the replacement's forms, the scope of each mode, whole words, proximity, the
// limits that stop a runaway pattern, and the record of each replacement.
#include "engine/regex_replace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/regex_pattern.h"
#include "engine/regex_replacement.h"
#include "engine/replace.h"

namespace tagfeger {
namespace {

// The encoding decides how the pattern's typed UTF-8 text maps onto the document's bytes: under
// Windows-1252 a typed "\xC3\xBC" matches the single byte FC.
constexpr PatternSettings kUtf8{.ignoreCase = false, .encoding = TextEncoding::Utf8};
constexpr PatternSettings kUtf8IgnoreCase{.ignoreCase = true, .encoding = TextEncoding::Utf8};
constexpr PatternSettings k1252{.ignoreCase = false, .encoding = TextEncoding::Windows1252};
constexpr PatternSettings k1252IgnoreCase{.ignoreCase = true,
                                          .encoding = TextEncoding::Windows1252};

// One run of a pattern over a document, with what it needs besides the texts.
struct JobSetup {
  // The defaults give a whole-document replacement (the mode that crosses tags) in UTF-8 with
  // exact case, no whole-word rule and no proximity term.
  PatternSettings settings = kUtf8;
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  bool wholeWords = false;
  std::int32_t radius = 0;
  const char* nearPattern = nullptr;  // null: no proximity term
  // Default limits, except where a test sets a shorter file budget to make a runaway search stop.
  PatternLimits limits = {};
};

// `text` receives the output through ByteOutput while the job runs. When the pattern, the near
// pattern or the replacement fails to compile, it holds "error: " and a message instead, and
// `outcome` keeps its default.
struct Result {
  std::string text;  // the document after, or "error: " and what failed
  PatternOutcome outcome;
  std::vector<ReplacedSpan> spans;
};

// EXPECT_NE records the failure but does not stop the test, so a null pointer comes back and
// callers must check it before dereferencing.
std::unique_ptr<RegexPattern> CompileOrFail(std::string_view pattern,
                                            const PatternSettings& settings) {
  PatternError error;
  auto compiled = RegexPattern::Compile(pattern, settings, error);
  EXPECT_NE(compiled, nullptr) << "pattern " << pattern << ": " << error.message << " at "
                               << error.offset;
  return compiled;
}

// The near pattern is compiled with the same settings as the search pattern. The replacement is
// parsed against the compiled pattern, so group numbers and names are checked before any matching
// starts.
Result Replace(std::string_view doc, std::string_view pattern, std::string_view replacement,
               const JobSetup& setup = {}) {
  Result result;
  const auto compiled = CompileOrFail(pattern, setup.settings);
  std::unique_ptr<RegexPattern> near;
  if (setup.nearPattern != nullptr) near = CompileOrFail(setup.nearPattern, setup.settings);
  PatternError error;
  const auto parsed = compiled ? ReplacementTemplate::Parse(replacement, *compiled, error)
                               : std::optional<ReplacementTemplate>();
  if (!parsed || (setup.nearPattern != nullptr && !near)) {
    result.text = "error: " + error.message;
    return result;
  }
  // The matching options repeat the settings' case and encoding and add the whole-word flag.
  // `near` stays owned by the unique_ptr, which outlives the call, and is null when there is no
  // proximity term.
  const PatternJob job{
      *compiled,    *parsed,
      setup.mode,   {setup.settings.ignoreCase, setup.settings.encoding, setup.wholeWords},
      setup.radius, near.get(),
      setup.limits};
  // Setting `spans` makes the output record one ReplacedSpan for each replacement made.
  ByteOutput out{result.text};
  out.spans = &result.spans;
  result.outcome = ReplacePatternInto(doc, job, out);
  return result;
}

// Any runtime failure collapses to one fixed string, so a table can expect a failure without
// knowing the partial output.
std::string Replaced(std::string_view doc, std::string_view pattern, std::string_view replacement,
                     const JobSetup& setup = {}) {
  Result result = Replace(doc, pattern, replacement, setup);
  if (result.outcome.failure != PatternFailure::None) return "error: failed";
  return result.text;
}

// `rule` labels the case through SCOPED_TRACE, and `setup` defaults to the plain whole-document
// job.
struct Case {
  const char* rule;
  std::string doc, pattern, replacement, expected;
  JobSetup setup = {};
};

void Check(const Case& c) {
  SCOPED_TRACE(c.rule);
  EXPECT_EQ(Replaced(c.doc, c.pattern, c.replacement, c.setup), c.expected);
}

// Lines end at LF, at a lone CR and before the CR of a CR LF. With "$" on "a\r\nb" there is one
// position before the CR and one at the end, giving "a!\r\nb!". No position lies between CR and
// LF.
TEST(RegexReplaceTest, AnchorsAndDotKeepToLines) {
  const Case cases[] = {
      {"^ and $ stand at each line's ends", "abc\ndef", "^\\w|\\w$", "-", "-b-\n-e-"},
      {"a CR LF line ends before its CR", "a\r\nb", "^(\\w)$", "[$1]", "[a]\r\n[b]"},
      {"$ stands once at a CR LF", "a\r\nb", "$", "!", "a!\r\nb!"},
      {"^ stands once after a CR LF", "a\r\nb", "^", "!", "!a\r\n!b"},
      {"a lone CR ends a line", "a\rb", "^\\w$", "-", "-\r-"},
      {". matches no LF", "a\nb", ".", "-", "-\n-"},
      {". matches no CR", "a\rb", ".", "-", "-\r-"},
      {"(?s) lets . match line breaks", "a\r\nb", "(?s).", "-", "----"},
      {"\\A and \\z are the document's ends", "a\nb\nc", "\\A.|.\\z", "-", "-\nb\n-"},
  };
  for (const Case& c : cases) Check(c);
}

// After an empty match, the next attempt at the same place must not be empty. For "a*?" on "aaa"
// this gives an empty match, then one "a", and so on: four empty matches and three single letters,
// seven dashes in all. An empty match right after a non-empty one is allowed: in "baaac" the empty
// match at 4 follows "aaa".
TEST(RegexReplaceTest, EmptyMatchesFollowPerl) {
  // Each expected text is what perl -e '$_ = DOC; s/PATTERN/REPLACEMENT/g' gives.
  const Case cases[] = {
      {"an empty match at every place", "abc", "x*", "-", "-a-b-c-"},
      {"an empty match right after a longer one", "baaac", "a*", "-", "-b--c-"},
      {"a lazy quantifier takes one character after an empty match", "aaa", "a*?", "-", "-------"},
      {"word boundaries", "ab cd", "\\b", "|", "|ab| |cd|"},
      {"an alternative that is not empty at the same place", "ab", "(?=b)|b", "-", "a--"},
      {"an empty alternative first", "abc", "|b", "-", "-a---c-"},
      {"empty document", "", "x*", "-", "-"},
      {"one character, not one byte, after an empty match", "\xC3\xA4", "x*", "-", "-\xC3\xA4-"},
  };
  for (const Case& c : cases) Check(c);
}

// Neither an empty match nor a line position ever falls inside a CR LF.
TEST(RegexReplaceTest, NoEmptyMatchStandsBetweenCrAndLf) {
  // A CR LF is one line break: perl, which knows only LF, gives "-a-\r-\n-b-" here.
  EXPECT_EQ(Replaced("a\r\nb", "x*", "-"), "-a-\r\n-b-");
}

TEST(RegexReplaceTest, AnEmptyMatchBeforeACrLfLeavesItsLfToLaterMatches) {
  // After the empty match before the CR, the search goes on from between CR and LF, where only
  // an empty match is refused; stepping over the whole CR LF lost the LF. As perl gives, but
  // for the empty match between CR and LF that a CR LF line break never holds.
  EXPECT_EQ(Replaced("a\r\nb", "\\n*", "-"), "-a-\r--b-");
  // Between CR and LF only the empty alternative is refused, so "\n" takes the LF. An empty match
  // at 3, before b, is then allowed, because the previous match was not empty.
  EXPECT_EQ(Replaced("a\r\nb", "x*|\\n", "-"), "-a-\r--b-");
  // Tracing "a\r\n": an empty match at 0, "a" copied, an empty match at 1, CR copied, the LF
  // matched at 2, then an empty match at the end. Result "-a-\r--".
  EXPECT_EQ(Replaced("a\r\n", "\\n?", "-"), "-a-\r--");
}

// In UTF-8, classes, case pairs, \w, \b and "." work on whole code points, while \d stays ASCII. A
// byte outside any valid sequence is matched by nothing, not even "." or a negated class, and the
// search resumes after it. "\x{ff}" names U+00FF (C3 BF), not the byte FF.
TEST(RegexReplaceTest, Utf8LettersDigitsAndCaseAreUnicodes) {
  const Case cases[] = {
      {"a class of umlauts",
       "Stra\xC3\x9F"
       "e \xC3\xBC"
       "ber",
       "[a-z\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F]+", "<$0>",
       "S<tra\xC3\x9F"
       "e> <\xC3\xBC"
       "ber>"},
      {"(?i) pairs \xC3\x84 with \xC3\xA4", "\xC3\xA4rger \xC3\x84RGER", "(?i)\xC3\x84RGER", "-",
       "- -"},
      {"ignoring case pairs them too",
       "\xC3\xA4rger",
       "\xC3\x84RGER",
       "-",
       "-",
       {.settings = kUtf8IgnoreCase}},
      {"exact case keeps them apart", "\xC3\xA4rger", "\xC3\x84RGER", "-", "\xC3\xA4rger"},
      {"\\w knows letters of every script", "\xC3\xA9t\xC3\xA9-\xD0\xB6_1", "\\w+", "[$0]",
       "[\xC3\xA9t\xC3\xA9]-[\xD0\xB6_1]"},
      // Other scripts' digits stand for no number in an HTML page: \d is the ASCII digits.
      {"\\d is the ASCII digits", "7\xD9\xA3", "\\d", "#", "#\xD9\xA3"},
      {"\\d in a class too, and \\D", "7\xD9\xA3x", "[\\d]\\D", "#", "#x"},
      {"\\b stands between letters and the rest only", "a\xC3\xA9 \xC3\xA9", "\\b\xC3\xA9\\b", "-",
       "a\xC3\xA9 -"},
      {". is one whole character", "\xC3\xA4\xE2\x82\xAC", ".", "-", "--"},
      {"ignoring case pairs \xC3\x9F with \xE1\xBA\x9E",
       "\xE1\xBA\x9E",
       "\xC3\x9F",
       "-",
       "-",
       {.settings = kUtf8IgnoreCase}},
      {"a stray byte matches no letter",
       "a\xFF"
       "b a",
       "a", "-",
       "-\xFF"
       "b -"},
      {"a stray byte matches no dot",
       "\xFF"
       "a\xFF",
       ".", "-", "\xFF-\xFF"},
      {"a stray byte matches no negated class", "\xFF\xFEx", "[^a]", "-", "\xFF\xFE-"},
      {"\\x{ff} is the letter, not the byte", "\xFF\xC3\xBF", "\\x{ff}", "-", "\xFF-"},
      {"a cut sequence before a whole one", "\xC3\xC3\xA4", "\xC3\xA4", "-", "\xC3-"},
      {"matches go on after many stray bytes", "\xFF\xFE\xC3(\xE2\x82 x", "x", "-",
       "\xFF\xFE\xC3(\xE2\x82 -"},
  };
  for (const Case& c : cases) Check(c);
}

// The pattern is typed in UTF-8 and matched against code-page bytes; the case pairs include the
// letters the code page keeps at 8A to 9F. A character the code page lacks matches nothing: an
// alternative or optional item holding it drops out, and a negated class of it matches any byte.
TEST(RegexReplaceTest, Windows1252PatternsMatchTheCodePagesBytes) {
  const JobSetup exact{.settings = k1252};
  const JobSetup ignoreCase{.settings = k1252IgnoreCase};
  const Case cases[] = {
      {"a typed \xC3\xBC is byte FC", "f\xFCr \xDC", "\xC3\xBC", "ue", "fuer \xDC", exact},
      {"ignoring case pairs \xC3\x9C with \xC3\xBC", "f\xFCr \xDC", "\xC3\xBC", "ue", "fuer ue",
       ignoreCase},
      {"\xC5\xA0 and \xC5\xA1 are a pair", "\x8A\x9A", "\xC5\xA1", "-", "--", ignoreCase},
      {"\xC5\x92 and \xC5\x93 are a pair", "\x8C\x9C", "\xC5\x92", "-", "--", ignoreCase},
      {"\xC5\xBD and \xC5\xBE are a pair", "\x8E\x9E", "\xC5\xBE", "-", "--", ignoreCase},
      {"\xC5\xB8 and \xC3\xBF are a pair", "\x9F\xFF", "\xC3\xBF", "-", "--", ignoreCase},
      {"(?i) knows the pairs too", "\x8A\x9A", "(?i)\xC5\xA0", "-", "--", exact},
      {"exact case keeps a pair apart", "\x8A\x9A", "\xC5\xA0", "-", "-\x9A", exact},
      {"\\w knows the code page's letters", "\xE4x-\xFC\x9A", "\\w+", "[$0]", "[\xE4x]-[\xFC\x9A]",
       exact},
      {"\\b does not stand between \xC3\xA4 and x", "\xE4x x", "\\bx", "-", "\xE4x -", exact},
      {"the euro sign is byte 80", "5\x80", "\xE2\x82\xAC", "EUR", "5EUR", exact},
      {"\\xe4 names \xC3\xA4", "\xE4", "\\xe4", "-", "-", exact},
      {"a character the code page lacks matches nothing", "abc", "a\xD0\xB6", "-", "abc", exact},
      {"nor does its code point", "abc", "a|\\x{436}", "-", "-bc", exact},
      {"an optional one is left out", "abc", "a\xD0\xB6?", "-", "-bc", exact},
      {"in a class it adds nothing", "abc",
       "[\xD0\xB6"
       "a]",
       "-", "-bc", exact},
      {"a class of it alone matches nothing", "abc", "[\xD0\xB6]", "-", "abc", exact},
      {"negated, any byte", "ab\xFF", "[^\xD0\xB6]", "-", "---", exact},
      {"in a quote, it ends the match there", "ab", "\\Qa\xD0\xB6\\E|b", "-", "a-", exact},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RegexReplaceTest, IgnoringCaseAPatternThatStartsOrEndsWithYDiaeresisMatchesItsCapital) {
  // PCRE2 looks for a first or last byte FF before it tries a match, and without UTF takes that
  // byte as one without another case, as Latin-1's is; Windows-1252 has "\xC5\xB8" at 9F.
  const JobSetup ignoreCase{.settings = k1252IgnoreCase};
  // Each row fails if the capital 9F is not paired with FF when the pattern starts or ends with
  // it; the last row keeps exact case apart.
  const Case cases[] = {
      {"first", "\x9F\xFF", "\xC3\xBF", "-", "--", ignoreCase},
      {"last", "a\x9F a\xFF", "a\xC3\xBF", "-", "- -", ignoreCase},
      {"first and repeated", "\x9F\xFF\x9F", "\xC3\xBF+", "-", "-", ignoreCase},
      {"in a group", "\x9F", "(?:\xC3\xBF)", "-", "-", ignoreCase},
      {"the capital typed", "\x9F\xFF", "\xC5\xB8", "-", "--", ignoreCase},
      {"exact case still tells them apart",
       "\x9F\xFF",
       "\xC3\xBF",
       "-",
       "\x9F-",
       {.settings = k1252}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RegexReplaceTest, Windows1252ClassesWithQuotesKeepTheirOtherMembers) {
  // Quoted members of a class were not counted, so a class of a quote was dropped whole, and a
  // character the code page lacks put the text of a failing group into the class.
  const JobSetup exact{.settings = k1252};
  // Each row builds a class whose members are written inside \Q...\E.
  const Case cases[] = {
      {"a quoted member counts", "abc",
       "[\\Q\xD0\xB6"
       "a\\E]",
       "-", "-bc", exact},
      {"a lacking quoted member adds nothing", "(*b", "[b\\Q\xD0\xB6\\E]", "-", "(*-", exact},
      {"a quoted bracket counts", "a]", "[\xD0\xB6\\Q]\\E]", "-", "a-", exact},
  };
  for (const Case& c : cases) Check(c);
}

TEST(RegexReplaceTest, Windows1252RangesSpanCodePointsNotBytes) {
  // A range with an end the code page lacks became a literal "-"; one between two of its
  // characters above ASCII took the bytes between them, which are other characters.
  const JobSetup exact{.settings = k1252};
  // "[\xC5\xA0-\xC5\xBE]" spans U+0160 to U+017E, so bytes 8A, 9E and 9F match, but 91, a quote
  // mark, does not, even though its byte lies between 8A and 9E.
  const Case cases[] = {
      {"an end the code page lacks", "a-\xFC\x80", "[a-\xD0\xB6]", "+", "+-+\x80", exact},
      {"both ends lacking", "abc", "[\xD0\xB6-\xD1\x8F]", "-", "abc", exact},
      {"both ends lacking, negated", "ab", "[^\xD0\xB6-\xD1\x8F]", "-", "--", exact},
      {"between two letters above ASCII", "\x8A\x9E\x91\x9F", "[\xC5\xA0-\xC5\xBE]", "+", "++\x91+",
       exact},
      {"an end written as \\x{..}", "\xE0\xE4\xE9", "[\xC3\xA0-\\x{e4}]", "+", "++\xE9", exact},
      {"ASCII ranges stay", "a-z", "[a-c]", "+", "+-z", exact},
  };
  for (const Case& c : cases) Check(c);
}

// "\xC3\xBC" (U+00FC) comes after "a", so the range is reversed and compiling fails with a message
// that mentions the range.
TEST(RegexReplaceTest, Windows1252RangesOutOfOrderAreRefused) {
  PatternError error;
  EXPECT_EQ(RegexPattern::Compile("x[\xC3\xBC-a]", k1252, error), nullptr);
  EXPECT_NE(error.message.find("range"), std::string::npos) << error.message;
}

TEST(RegexReplaceTest, AWindows1252PatternsFaultIsPlacedInTheTextAsTyped) {
  // A fault at the end of the converted pattern lay inside the last typed character when that
  // one took more bytes in UTF-8 than in the code page.
  const struct {
    const char* pattern;
    std::size_t offset;
  } cases[] = {{"(\xD0\xB6", 3}, {"(\xC3\xBC", 3}, {"\xC3\xBC)", 2}, {"\xC3\xBC\xC3\xBC[", 5}};
  // Offsets count bytes of the text as typed, so both encodings must give the same offset. In
  // "\xC3\xBC)" the stray ")" is at byte 2, after the two-byte letter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    for (const PatternSettings& settings : {kUtf8, k1252}) {
      PatternError error;
      EXPECT_EQ(RegexPattern::Compile(c.pattern, settings, error), nullptr);
      EXPECT_EQ(error.offset, c.offset);
    }
  }
}

TEST(RegexReplaceTest, ReplacementFormsWriteGroupsAndCase) {
  const Case cases[] = {
      {"$0 is the whole match", "abc", "b", "[$0]", "a[b]c"},
      {"$1 is the first group", "abc", "(a)(b)(c)", "$3$2$1", "cba"},
      {"two digits are one number", "abcdefghijkl", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)",
       "$12|${1}2", "l|a2"},
      {"${name} is a named group", "ab", "(?<first>a)(?<second>b)", "${second}${first}", "ba"},
      {"$$ is a dollar sign", "a", "a", "$$1", "$1"},
      {"a group that took no part gives nothing", "b", "(a)?b", "[$1]", "[]"},
      {"a lone $ stands for itself", "a", "a", "$", "$"},
      {"$ before anything else stands for itself", "a", "a", "$a${}", "$a${}"},
      {"\\U up to \\E", "hello world", "(\\w+) (\\w+)", "\\U$1\\E $2", "HELLO world"},
      {"\\U up to the end", "ab", "a", "\\Ux$0", "XAb"},
      {"\\L", "HELLO", "\\w+", "\\L$0", "hello"},
      {"\\u the next character", "hello", "\\w+", "\\u$0", "Hello"},
      {"\\l the next character", "HELLO", "\\w+", "\\l$0", "hELLO"},
      {"\\u in front of \\L", "hELLO", "\\w+", "\\u\\L$0", "Hello"},
      {"\\u passes an empty group", "b", "(a)?(b)", "\\u$1$2", "B"},
      {"\\u on a UTF-8 letter", "\xC3\xA4rger", "\\w+", "\\u$0", "\xC3\x84rger"},
      {"\\U on UTF-8 letters", "\xC3\xA4\xC3\xB6", "\\w+", "\\U$0", "\xC3\x84\xC3\x96"},
      {"\\L on UTF-8 letters", "\xC3\x84\xC5\x92", "\\w+", "\\L$0", "\xC3\xA4\xC5\x93"},
      {"\\U leaves a letter without a capital", "\xC3\x9F", "\\w+", "\\U$0", "\xC3\x9F"},
      {"\\U on Windows-1252 bytes",
       "\xE4\xFF\x9A",
       "\\w+",
       "\\U$0",
       "\xC4\x9F\x8A",
       {.settings = k1252}},
      {"\\L on Windows-1252 bytes", "\xC4\x8C", "\\w+", "\\L$0", "\xE4\x9C", {.settings = k1252}},
      {"\\\\ is a backslash", "a", "a", "\\\\", "\\"},
      {"any other backslash stands for itself", "a", "a", "\\n\\t\\x\\$", "\\n\\t\\x\\$"},
  };
  for (const Case& c : cases) Check(c);
}

// A reference to a group the pattern lacks is refused when the replacement is parsed. `offset` is
// the byte where its "$" stands, and the message quotes the reference as written, even one with
// too many digits for a group number.
TEST(RegexReplaceTest, ReplacementsNamingMissingGroupsAreRefusedWhereTheyStand) {
  const struct {
    const char* replacement;
    std::size_t offset;
    const char* named;
  } cases[] = {
      {"$7", 0, "$7"},
      {"x$12", 1, "$12"},
      {"ab${x}", 2, "${x}"},
      {"${2}", 0, "${2}"},
      {"${1234567890}", 0, "${1234567890}"},
  };
  // The pattern has exactly one group, so every reference in the table, numbered or named, is
  // missing.
  PatternError error;
  const auto pattern = RegexPattern::Compile("(a)", kUtf8, error);
  ASSERT_NE(pattern, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replacement);
    EXPECT_FALSE(ReplacementTemplate::Parse(c.replacement, *pattern, error));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_NE(error.message.find(c.named), std::string::npos) << error.message;
  }
}

// ModeText matches inside each text stretch between tags, so anchors, \z and lookarounds stop at
// the stretch's edges and at protected operators. ModeHtml matches inside tags, with tags that
// touch forming one subject. ModeVisible leaves out script, comments, server code and quoted
// attribute values. The default mode crosses tags, and a mode value of 7 replaces nothing.
TEST(RegexReplaceTest, EachModeKeepsMatchesInsideItsStretches) {
  const JobSetup text{.mode = ReplaceMode::ModeText};
  const JobSetup tags{.mode = ReplaceMode::ModeHtml};
  const JobSetup visible{.mode = ReplaceMode::ModeVisible};
  const Case cases[] = {
      {"text: never across a tag", "a<b>b", "a.*b", "-", "a<b>b", text},
      {"text: a stretch starts right after a tag", "foo<b>foo</b>", "^foo", "-", "-<b>-</b>", text},
      {"text: $ stands before a tag", "x<b>x</b>x", "^x$", "-", "-<b>-</b>-", text},
      {"text: a lookbehind sees no tag", "a<b>x", "(?<=>)x", "-", "a<b>x", text},
      {"text: a lookahead sees no tag", "x<b>", "x(?=<)", "-", "x<b>", text},
      {"text: protected operators are no part of a match", "a < b", "a.*", "-", "- < b", text},
      {"text: nor are their blanks", "a < b", "a ", "-", "a < b", text},
      {"text: \\z ends at a protected operator", "a < b", "\\w\\z", "-", "- < -", text},
      {"tags: only inside tags", "a<ab>a", "a", "-", "a<-b>a", tags},
      {"tags: never from a tag into text", "<b>a</b>", "b>a", "-", "<b>a</b>", tags},
      {"tags: each tag is a subject", "<b>x<i>", "^<\\w", "-", "->x->", tags},
      {"tags: a tag after a tag is one subject", "a<b><c>", "^.*$", "-", "a-", tags},
      {"visible: not in script, comment, server code or values",
       "<p>a</p><script>a</script><!--a--><?a?><a t=\"a\">a", "a", "-",
       "<p>-</p><script>a</script><!--a--><?a?><a t=\"a\">-", visible},
      {"visible: a stretch starts after server code", "<?a?>b", "^b", "-", "<?a?>-", visible},
      {"visible: never across a comment", "a<!--x-->b", "a.*b", "-", "a<!--x-->b", visible},
      {"whole document: across tags", "a<b>b", "a.*b", "-", "-"},
      {"any other mode: nothing", "a<a>", "a", "-", "a<a>", {.mode = static_cast<ReplaceMode>(7)}},
  };
  for (const Case& c : cases) Check(c);
}

// Word characters are judged in the whole document, not in the stretch being searched: in ModeText
// each "x" of "x<b>x" touches only a bracket, so both are replaced. In "_x foo" the match "x foo"
// at 1 is refused because "_" comes before it; the search goes on one character later and finds
// "foo" at 3.
TEST(RegexReplaceTest, WholeWordsStandAloneInTheDocument) {
  const JobSetup words{.wholeWords = true};
  const Case cases[] = {
      {"a word inside another is no match", "cat concat cat", "cat", "-", "- concat -", words},
      {"a match inside a word is refused", "aaa", "a", "-", "aaa", words},
      {"the search goes on one character after a refused match", "_x foo", "x foo|foo", "-", "_x -",
       words},
      {"the same after a refused UTF-8 letter", "\xC3\xA4\xC3\xB6 \xC3\xB6", "\\w", "-",
       "\xC3\xA4\xC3\xB6 -", words},
      {"a UTF-8 letter joins a word", "\xC3\xA4rger rger", "rger", "-", "\xC3\xA4rger -", words},
      {"a Windows-1252 letter joins a word",
       "\xE4rger rger",
       "rger",
       "-",
       "\xE4rger -",
       {.settings = k1252, .wholeWords = true}},
      {"judged in the document, not the stretch",
       "x<b>x",
       "x",
       "-",
       "-<b>-",
       {.mode = ReplaceMode::ModeText, .wholeWords = true}},
      {"a tag's bracket is no word character",
       "ab<b>",
       "b",
       "-",
       "ab<->",
       {.mode = ReplaceMode::ModeHtml, .wholeWords = true}},
  };
  for (const Case& c : cases) Check(c);
}

// The radius counts bytes on each side of the match, and the near pattern must fit wholly inside
// one window, whose edges act as its anchors. Windows are cut from the document as changed so far:
// in "xaa" the first "a" becomes "x", which then lies next to the second "a". When "a+b" on "aab"
// is refused at 0 (both windows empty), the retry at 1 has "a" before it.
TEST(RegexReplaceTest, ProximityNeedsTheNearPatternWithinTheRadius) {
  const Case cases[] = {
      {"near before, within the radius",
       "y..x",
       "x",
       "Z",
       "y..Z",
       {.radius = 3, .nearPattern = "y"}},
      {"near before, one byte too far",
       "y...x",
       "x",
       "Z",
       "y...x",
       {.radius = 3, .nearPattern = "y"}},
      {"near after, within the radius",
       "x..y",
       "x",
       "Z",
       "Z..y",
       {.radius = 3, .nearPattern = "y"}},
      {"near straddling the window's edge",
       "yy.x",
       "x",
       "Z",
       "yy.x",
       {.radius = 2, .nearPattern = "yy"}},
      {"near as a pattern", "7 ab", "ab", "Z", "7 Z", {.radius = 4, .nearPattern = "\\d"}},
      {"anchors of the near pattern stand at the window's edges",
       "ay.x",
       "x",
       "Z",
       "ay.Z",
       {.radius = 2, .nearPattern = "^y"}},
      {"the document as changed so far", "xaa", "a", "x", "xxx", {.radius = 1, .nearPattern = "x"}},
      {"a replacement without the term breaks the chain",
       "xaa",
       "a",
       "y",
       "xya",
       {.radius = 1, .nearPattern = "x"}},
      {"a refused match lets the search go on one character later",
       "aab",
       "a+b",
       "Z",
       "aZ",
       {.radius = 1, .nearPattern = "a"}},
      {"no term: any non-empty window", "a-a", "a", "Z", "Z-Z", {.radius = 1}},
      {"no term: not a match that is the whole document", "abc", "abc", "Z", "abc", {.radius = 4}},
  };
  for (const Case& c : cases) Check(c);
}

// Quoting both the search and the term with \Q...\E turns them into fixed texts, and the result of
// ReplaceNearInto with the same texts is the expected output.
TEST(RegexReplaceTest, QuotedSearchesReplaceAsTheLiteralEngineDoes) {
  // The same proximity condition as for a fixed text, so a quoted text and its term give the
  // same result as the literal engine.
  const struct {
    const char* doc;
    const char* search;
    const char* replacement;
    int radius;
    const char* term;
  } cases[] = {
      {"ba a", "a", "ab", 2, "b"},       {"aaa", "aa", "Z", 5, "q"},
      {"neu x neu", "x", "Z", 3, "neu"}, {"a b a b a", "a", "bb", 2, "bb"},
      {"xa", "xa", "Z", 5, "a"},
  };
  // The literal engine's outcome is discarded; only its output is compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    std::string literal;
    (void)ReplaceNearInto(c.doc, c.search, c.replacement, {false, TextEncoding::Utf8}, c.radius,
                          c.term, ByteOutput{literal});
    const std::string term = std::string("\\Q") + c.term + "\\E";
    EXPECT_EQ(Replaced(c.doc, std::string("\\Q") + c.search + "\\E", c.replacement,
                       {.radius = c.radius, .nearPattern = term.c_str()}),
              literal);
  }
}

// The nested quantifier backtracks without end on a run of "a" that has no "b" or "c", and the
// failure reports no replacements.
TEST(RegexReplaceTest, ARunawayPatternFailsAtItsMatchLimit) {
  const Result result = Replace(std::string(100'000, 'a'), "(a+)+[bc]", "-");
  EXPECT_EQ(result.outcome.failure, PatternFailure::MatchLimit);
  EXPECT_EQ(result.outcome.replacements, 0U);
}

TEST(RegexReplaceTest, ManyAttemptsEachUnderTheLimitFailAtTheFilesBudget) {
  // Each attempt stays well under the match limit, but there is one per byte and each reads the
  // rest of the document: without the budget checked inside the search this takes hours.
  const auto started = std::chrono::steady_clock::now();
  // A 50 ms budget. The 5 s bound checks that the search actually stops near it rather than only
  // reporting it afterwards.
  const Result result = Replace(std::string(200'000, 'a'), "(?:a|b)*[cd]", "-",
                                {.limits = {.fileBudget = std::chrono::milliseconds(50)}});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(result.outcome.failure, PatternFailure::FileBudget);
  EXPECT_LT(took, std::chrono::seconds(5));
}

// A near pattern that hits the match limit on the 30,000-byte window fails the whole document, not
// just the match.
TEST(RegexReplaceTest, ANearPatternThatGivesUpFailsTheDocument) {
  const std::string doc = "x" + std::string(30'000, 'a');
  const Result result =
      Replace(doc, "x", "-", {.radius = 30'000, .nearPattern = "(a+)+[bc]", .limits = {}});
  EXPECT_EQ(result.outcome.failure, PatternFailure::MatchLimit);
}

// The 20,000 rows each give exactly one match under the default limits. In ModeVisible the quoted
// class value is not searched.
TEST(RegexReplaceTest, OrdinaryPagesStayWellWithinTheLimits) {
  std::string doc;
  for (int i = 0; i < 20'000; ++i)
    doc += "<td class=\"c\">Firma Alpha " + std::to_string(i) + "</td>\n";
  const Result result = Replace(doc, "(?i)firma\\s+(\\w+)\\s+(\\d+)", "$2 $1",
                                {.mode = ReplaceMode::ModeVisible, .wholeWords = true});
  EXPECT_EQ(result.outcome.failure, PatternFailure::None);
  EXPECT_EQ(result.outcome.replacements, 20'000U);
}

TEST(RegexReplaceTest, SpansRecordEachReplacement) {
  const Result result = Replace("a1b22c<d333>", "\\d+", "<$0>", {.mode = ReplaceMode::ModeText});
  ASSERT_EQ(result.text, "a<1>b<22>c<d333>");
  // The numbers fit source offset and length, then output offset and length. "22" starts at 3 with
  // length 2 and is written at 5 as "<22>", length 4. The "333" inside the tag is left alone in
  // ModeText.
  const std::vector<ReplacedSpan> expected = {{1, 1, 1, 3}, {3, 2, 5, 4}};
  EXPECT_EQ(result.spans, expected);
  EXPECT_EQ(result.outcome.replacements, expected.size());

  const Result empty = Replace("ab", "x*", "--");
  // Empty matches at source offsets 0, 1 and 2 have length 0. Each "--" lands 3 bytes further on
  // in the output, since one copied letter lies between them.
  const std::vector<ReplacedSpan> emptyMatches = {{0, 0, 0, 2}, {1, 0, 3, 2}, {2, 0, 6, 2}};
  EXPECT_EQ(empty.text, "--a--b--");
  EXPECT_EQ(empty.spans, emptyMatches);
}

}  // namespace
}  // namespace tagfeger
