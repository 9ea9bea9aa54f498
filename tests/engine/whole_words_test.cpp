// Whole words: an occurrence counts only between characters that are no letters, digits or
// "_", in every mode and encoding, checked on cases from real pages and against a model.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/replace.h"
#include "engine/word_boundary.h"
#include "reference_replace.h"
#include "reference_visible.h"
#include "util/word_character.h"

namespace tagfeger {
namespace {

// Whole-word matching is switched on here; ignoreCase and encoding vary per case, and every
// Comparison field not named keeps its default member initializer.
Comparison Words(bool ignoreCase, TextEncoding encoding = TextEncoding::Utf8) {
  return {.ignoreCase = ignoreCase, .encoding = encoding, .wholeWords = true};
}

// One table row: rule labels the case in failure traces, doc is the input, ist the search text,
// soll the replacement and expected the whole output.
struct WordCase {
  const char* rule;
  std::string doc, ist, soll;
  ReplaceMode mode;
  Comparison comparison;
  std::string expected;
};

// ModeTextHtml goes through ReplaceNearInto with radius 0 and an empty near text. The cases expect
// plain replacement there, so that pair must impose no proximity condition. All other modes go
// through ReplaceTagsOrText.
std::string Apply(const WordCase& c) {
  if (c.mode == ReplaceMode::ModeTextHtml) {
    std::string out;
    ReplaceNearInto(c.doc, c.ist, c.soll, c.comparison, 0, "", ByteOutput{out});
    return out;
  }
  return ReplaceTagsOrText(c.doc, c.ist, c.soll, c.mode, c.comparison);
}

TEST(WholeWordsTest, ReplacesOnlyWordsThatStandAlone) {
  const ReplaceMode text = ReplaceMode::ModeText, html = ReplaceMode::ModeHtml,
                    all = ReplaceMode::ModeTextHtml, visible = ReplaceMode::ModeVisible;
  const TextEncoding win = TextEncoding::Windows1252;
  // Two rows trace the scan. In "aaa aa" with "aa", the occurrence at 0 is followed by "a" and the
  // one at 1 is preceded by "a", so both fail; the scan must still reach offset 4, which gives
  // "aaa X". In "a x b x" with " x", each occurrence has a letter just before its leading blank,
  // so nothing is replaced.
  const WordCase cases[] = {
      {"parts of longer names stay", "CPython MacPython Py_SetPythonHome Python.", "Python", "P",
       all, Words(false), "CPython MacPython Py_SetPythonHome P."},
      {"a class renamed, not ids or fragments holding the word",
       "<a class=\"internal\" href=\"#internals\" id=\"internal_1\">internal</a>", "internal", "x",
       html, Words(false), "<a class=\"x\" href=\"#internals\" id=\"internal_1\">internal</a>"},
      {"text mode", "<p>Python CPython</p>", "Python", "P", text, Words(false), "<p>P CPython</p>"},
      {"visible mode", "<p>Python CPython</p><!-- Python -->", "Python", "P", visible, Words(false),
       "<p>P CPython</p><!-- Python -->"},
      {"digits and _ join words", "x1 1x _x x_ x", "x", "y", all, Words(false), "x1 1x _x x_ y"},
      {"punctuation separates", "(x) x-x \"x\" x.", "x", "y", all, Words(false),
       "(y) y-y \"y\" y."},
      {"case ignored", "PYTHON python PYTHONS", "python", "p", all, Words(true), "p p PYTHONS"},
      {"UTF-8 letters join words",
       "f\xC3\xBCr \xC3\xA4"
       "f\xC3\xBCr f\xC3\xBCr\xC3\xA9",
       "f\xC3\xBCr", "for", all, Words(false),
       "for \xC3\xA4"
       "f\xC3\xBCr f\xC3\xBCr\xC3\xA9"},
      {"Unicode letters beyond Latin", "\xD0\x96x x\xE4\xB8\xAD x", "x", "y", all, Words(false),
       "\xD0\x96x x\xE4\xB8\xAD y"},
      {"a combining mark belongs to the word", "x\xCC\x81 x", "x", "y", all, Words(false),
       "x\xCC\x81 y"},
      {"symbols separate", "\xE2\x82\xACx\xE2\x80\x9C x", "x", "y", all, Words(false),
       "\xE2\x82\xACy\xE2\x80\x9C y"},
      {"a stray Latin-1 letter in UTF-8 joins the word", "\xE4x x", "x", "y", all, Words(false),
       "\xE4x y"},
      {"Windows-1252 letters join words", "\xE4x \x9Ax x\xFF x", "x", "y", all, Words(false, win),
       "\xE4x \x9Ax x\xFF y"},
      {"Windows-1252 signs separate", "\x80x\xBB \xD7x", "x", "y", all, Words(false, win),
       "\x80y\xBB \xD7y"},
      {"an occurrence that fails lets an overlapping one count", "aaa aa", "aa", "X", all,
       Words(false), "aaa X"},
      {"the neighbours count even beside a blank in the search text", "a x b x", " x", "_", all,
       Words(false), "a x b x"},
      {"document edges separate", "x", "x", "y", text, Words(false), "y"},
      {"a neighbour in a tag still counts", "<b>x</b>y<i>x", "x", "z", text, Words(false),
       "<b>z</b>y<i>z"},
  };
  // EXPECT rather than ASSERT lets every row run, and the trace names the failing rule.
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Apply(c), c.expected);
  }
}

// Both whole occurrences of "Python" are candidates. Only the first lies within 20 of "Kontakt",
// so the last stays, and CPython stays despite its nearness.
TEST(WholeWordsTest, WorksWithTheProximityCondition) {
  // "Python" near "Kontakt": CPython is near too but no whole word, and is kept.
  std::string out;
  const std::string doc = "Kontakt CPython Python ... ... ... ... ... ... ... Python";
  ReplaceNearInto(doc, "Python", "P", Words(false), 20, "Kontakt", ByteOutput{out});
  EXPECT_EQ(out, "Kontakt CPython P ... ... ... ... ... ... ... Python");
}

// Classification works on decoded code points. The table mixes ASCII, other scripts, a combining
// mark, digits and signs, and 0x110041, which lies above the Unicode range and must not count as a
// word character.
TEST(WholeWordsTest, ClassifiesWordCharacters) {
  struct Case {
    char32_t c;
    bool word;
  } cases[] = {{'a', true},     {'Z', true},      {'7', true},   {'_', true},     {'-', false},
               {' ', false},    {0xE4, true},     {0xDF, true},  {0x416, true},   {0x4E2D, true},
               {0x301, true},   {0x660, true},    {0xB2, false}, {0x20AC, false}, {0xA0, false},
               {0x201C, false}, {0x110041, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(IsWordCharacter(c.c), c.word);
  }
  // For Windows-1252 the test uses a byte-level predicate, and an unassigned byte is no word byte.
  EXPECT_TRUE(IsWindows1252WordByte(0x8A));
  EXPECT_FALSE(IsWindows1252WordByte(0x81)) << "an unassigned byte";
}

// Documents of words, separators, UTF-8 letters, marks and stray bytes.
std::string RandomWords(std::mt19937& rng, std::size_t maxPieces) {
  // The tag brackets and comment markers make the HTML and visible modes meet tags and comments,
  // and the lone "\xE4" is a stray byte when read as UTF-8.
  static const std::string pieces[] = {
      "a",        "b",        "A",    "ab",           " ",    "_",   "1", "-", "<", ">", " < ",
      "\xC3\xA4", "\xCC\x81", "\xE4", "\xE2\x82\xAC", "<!--", "-->", "\n"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  // The count may be 0, so empty documents are generated too.
  std::uniform_int_distribution<std::size_t> count(0, maxPieces);
  std::string doc;
  for (std::size_t i = count(rng); i > 0; --i) doc += pieces[pick(rng)];
  return doc;
}

TEST(WholeWordsTest, AgreesWithTheModelInEveryModeOnRandomDocuments) {
  // A fixed seed gives the same 3000 documents on every run, so a failing trace can be reproduced.
  std::mt19937 rng(2713);
  const std::string searches[] = {"a", "ab", "a b", "b", "A", "\xC3\xA4", "a\xC3\xA4", " a"};
  for (int round = 0; round < 3000; ++round) {
    const std::string doc = RandomWords(rng, 30);
    const std::string& ist = searches[round % std::size(searches)];
    const bool ignoreCase = round % 2 == 0;
    const TextEncoding encoding = round % 5 == 0 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
    // The model gets its folding as a table that matches the comparison: ASCII folding when case
    // is ignored, identity otherwise.
    const FoldTable& fold = ignoreCase ? AsciiFold() : IdentityFold();
    const Comparison comparison = Words(ignoreCase, encoding);
    const reference::Words words{true, encoding};
    SCOPED_TRACE("doc=[" + doc + "] ist=[" + ist + "]");
    // The engine takes modes 0 and 1 as ReplaceMode, and the model takes them as plain ints.
    // ASSERT stops at the first disagreement so the trace shows a single document.
    for (int mode : {0, 1}) {
      ASSERT_EQ(ReplaceTagsOrText(doc, ist, "#", static_cast<ReplaceMode>(mode), comparison),
                reference::ReplaceTagsOrText(doc, ist, "#", mode, fold, words))
          << "mode " << mode;
    }
    // Visible mode has its own model function, ReplaceVisible.
    ASSERT_EQ(ReplaceTagsOrText(doc, ist, "#", ReplaceMode::ModeVisible, comparison),
              reference::ReplaceVisible(doc, ist, "#", fold, words));
    // The proximity path is checked at three radii around "b"; radius 0 needs the occurrence
    // itself to touch "b".
    for (int radius : {0, 1, 4}) {
      std::string out;
      ReplaceNearInto(doc, ist, "#", comparison, radius, "b", ByteOutput{out});
      ASSERT_EQ(out, reference::ReplaceNear(doc, ist, "#", radius, "b", fold, words))
          << "radius " << radius;
    }
  }
}

// StandsAsWholeWord reads back from pos to the start of the character before it. In UTF-8,
// "\xC3\xA4x" at pos 2 finds a two-byte letter, which is not whole. In Windows-1252 only byte 1 is
// read, which is a sign, so the occurrence is whole. A cut sequence reads as stray bytes, which
// separate.
TEST(WholeWordsTest, ReadsTheCharactersOnBothSides) {
  struct Case {
    const char* rule;
    std::string doc;
    std::size_t pos, length;
    TextEncoding encoding;
    bool whole;
  } cases[] = {
      {"four-byte letter before", "\xF0\x90\x90\x80x", 4, 1, TextEncoding::Utf8, false},
      {"four-byte symbol before", "\xF0\x9F\x98\x80x", 4, 1, TextEncoding::Utf8, true},
      {"cut sequence before is stray bytes", "\xE2\x82x", 2, 1, TextEncoding::Utf8, true},
      {"a UTF-8 letter before", "\xC3\xA4x", 2, 1, TextEncoding::Utf8, false},
      {"the same bytes in Windows-1252 end in a sign", "\xC3\xA4x", 2, 1, TextEncoding::Windows1252,
       true},
      {"letter after", "x\xC3\x9F", 0, 1, TextEncoding::Utf8, false},
      {"both edges", "xy", 0, 2, TextEncoding::Utf8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(StandsAsWholeWord(c.doc, c.pos, c.length, c.encoding), c.whole);
  }
}

TEST(WholeWordsTest, AnOccurrenceEndingInsideACharacterIsFollowedByThatCharacter) {
  // A search text cut inside a UTF-8 character ("\xC7" of "\xC7\xA1", a letter): the
  // character after the occurrence is the one its last byte belongs to, as on the side before,
  // not the byte after it read on its own (here "\xA1" in Windows-1252, no letter).
  const struct {
    const char* rule;
    std::string doc;
    std::size_t pos, length;
    bool whole;
  } cases[] = {
      {"a letter runs on", "a \xC7\xA1", 2, 1, false},
      {"a four-byte letter runs on", "\xF0\x90\x90\x80", 0, 2, false},
      {"a symbol runs on", "\xF0\x9F\x98\x80 ", 0, 1, true},
      {"a cut sequence is stray bytes", "\xE2\x82 ", 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(StandsAsWholeWord(c.doc, c.pos, c.length, TextEncoding::Utf8), c.whole);
  }
  // The search text is only the first byte of a two-byte letter, so ReplaceTagsOrText must leave
  // the document unchanged.
  EXPECT_EQ(ReplaceTagsOrText("a \xC7\xA1", "\xC7", "#", ReplaceMode::ModeText, Words(false)),
            "a \xC7\xA1");
}

}  // namespace
}  // namespace tagfeger
