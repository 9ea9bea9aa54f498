// Matching that ignores case, by the document's encoding.
#include <gtest/gtest.h>

#include <QChar>
#include <cstdint>
#include <random>
#include <string>

#include "engine/replace.h"
#include "util/unicode_case.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

// Runs ReplaceNear with its fourth argument true, which the cases below show to mean ignoring
// case, on a copy and returns the edited copy; radius 0 with an empty term sets no proximity
// condition, as in LiteralNear.
std::string Replace(std::string doc, std::string_view ist, std::string_view soll,
                    TextEncoding encoding, int radius = 0, std::string_view term = "") {
  ReplaceNear(doc, ist, soll, true, radius, term, encoding);
  return doc;
}

// Each row replaces every occurrence of ist, ignoring case, with X: both members of a pair in the
// code page match. The multiplication and division signs sit among the letters but must not pair,
// and sharp s matches only itself.
TEST(CaseFoldingTest, Windows1252FoldsItsOwnLetters) {
  struct Case {
    const char* rule;
    std::string doc, ist, expected;
  } cases[] = {
      {"umlaut", "\xC4pfel \xE4pfel", "\xE4pfel", "X X"},
      {"S caron", "\x8A\x9A", "\x9A", "XX"},
      {"OE ligature", "\x8C\x9C", "\x8C", "XX"},
      {"Z caron", "\x8E\x9E", "\x9E", "XX"},
      {"Y diaeresis", "\x9F\xFF", "\xFF", "XX"},
      {"multiplication and division signs stay apart", "\xD7\xF7", "\xD7", "X\xF7"},
      {"sharp s has no partner", "\xDF\xDF", "\xDF", "XX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Replace(c.doc, c.ist, "X", TextEncoding::Windows1252), c.expected);
  }
}

// UTF-8 matching compares folded code points, so a three-byte sign can match a one-byte letter. A
// lone continuation byte cannot match inside a sequence, and invalid bytes match only equal bytes.
TEST(CaseFoldingTest, Utf8FoldsWholeCodePoints) {
  struct Case {
    const char* rule;
    std::string doc, ist, expected;
  } cases[] = {
      {"umlaut", "\xC3\x84pfel \xC3\xA4pfel", "\xC3\xA4PFEL", "X X"},
      {"Kelvin sign folds to k",
       "\xE2\x84\xAA"
       "ante Kante",
       "kante", "X X"},
      {"long s folds to s",
       "\xC5\xBF"
       "ee see",
       "SEE", "X X"},
      {"Greek final sigma", "\xCF\x82\xCE\xA3\xCF\x83", "\xCF\x83", "XXX"},
      {"a continuation byte never matches inside a code point", "\xC3\xA4", "\xA4", "\xC3\xA4"},
      {"invalid bytes match only themselves", "\xFF\xFE\xFF", "\xFF", "X\xFEX"},
      {"a stray continuation byte is its own unit",
       "a\xA4"
       "b",
       "\xA4", "aXb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Replace(c.doc, c.ist, "X", TextEncoding::Utf8), c.expected);
  }
}

TEST(CaseFoldingTest, TheTablesMissNoCaseAboveTheirLastPlane) {
  // The folding and case tables stop after the first two planes; Qt's data must agree that
  // nothing beyond has a case, and the tables must agree with Qt below.
  for (char32_t c = 0x20000; c <= 0x10FFFF; ++c) {
    // ASSERT stops at the first of the 983,040 code points checked that disagrees, and the hex
    // value in the message names it.
    ASSERT_EQ(QChar::toCaseFolded(c), c) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(QChar::toUpper(c), c) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(QChar::toLower(c), c) << std::hex << static_cast<std::uint32_t>(c);
  }
  for (const char32_t c : {U'A', U'\u212A', U'\u1E9E', U'\U00010400', U'\U0001E900'}) {
    EXPECT_EQ(SimpleCaseFold(c), QChar::toCaseFolded(c))
        << std::hex << static_cast<std::uint32_t>(c);
  }
  // A code point above the first plane folds and raises back to itself, so the tables reach into
  // the second plane in both directions.
  EXPECT_EQ(SimpleCaseFold(U'\U0001E900'), U'\U0001E922');
  EXPECT_EQ(SimpleUpperCase(U'\U0001E922'), U'\U0001E900');
}

// Ignoring case affects matching only; the replacement goes in with the bytes typed, whatever the
// case of the occurrence.
TEST(CaseFoldingTest, ReplacementIsInsertedExactlyAsGiven) {
  EXPECT_EQ(Replace("ABC abc", "b", "x", TextEncoding::Utf8), "AxC axc");
  EXPECT_EQ(Replace("Gr\xC3\xB6\xC3\x9F"
                    "e",
                    "GR\xC3\x96\xC3\x9F"
                    "E",
                    "gR\xC3\xB6\xC3\x9F"
                    "E",
                    TextEncoding::Utf8),
            "gR\xC3\xB6\xC3\x9F"
            "E");
}

// The proximity term is matched ignoring case, like the search text, within radius bytes of the
// match, in both UTF-8 and Windows-1252.
TEST(CaseFoldingTest, ProximityTermFoldsLikeTheSearchText) {
  EXPECT_EQ(Replace("\xC3\x9C"
                    "BER x",
                    "x", "y", TextEncoding::Utf8, 6,
                    "\xC3\xBC"
                    "ber"),
            "\xC3\x9C"
            "BER y");
  EXPECT_EQ(Replace("\xDC"
                    "BER x",
                    "x", "y", TextEncoding::Windows1252, 6,
                    "\xFC"
                    "ber"),
            "\xDC"
            "BER y");
  // A term whose letters have a partner of another length: the Kelvin sign is three bytes.
  EXPECT_EQ(Replace("x \xE2\x84\xAA", "x", "y", TextEncoding::Utf8, 4, "k"), "y \xE2\x84\xAA");
  // Before x lie the three-byte sign and one space, four bytes in all, so a radius of 4 covers the
  // whole sign and k is found.
  EXPECT_EQ(Replace("\xE2\x84\xAA x", "x", "y", TextEncoding::Utf8, 4, "k"), "\xE2\x84\xAA y");
  // With two spaces the part before x is five bytes, and the last four leave out the sign's first
  // byte, so k is not found and x stays.
  EXPECT_EQ(Replace("\xE2\x84\xAA  x", "x", "y", TextEncoding::Utf8, 4, "k"), "\xE2\x84\xAA  x");
  // A stray byte as the term is found only as a stray byte, never inside a code point.
  EXPECT_EQ(Replace("caf\xC3\xA9 x", "x", "y", TextEncoding::Utf8, 4, "\xA9"), "caf\xC3\xA9 x");
  // The same byte after plain letters is a stray unit of its own and so matches the term.
  EXPECT_EQ(Replace("caf\xA9 x", "x", "y", TextEncoding::Utf8, 4, "\xA9"), "caf\xA9 y");
}

// In ModeHtml the attribute inside the tag matches across case and is replaced, while the text
// after the tag, which holds the same letter, is left alone.
TEST(CaseFoldingTest, TagModeUsesTheSameFolding) {
  EXPECT_EQ(ReplaceTagsOrText("<P CLASS=\xC3\x84>\xC3\x84", "class=\xC3\xA4", "id=1",
                              ReplaceMode::ModeHtml, Comparison{true, TextEncoding::Utf8}),
            "<P id=1>\xC3\x84");
}

// A literal model over decoded units: the byte length of a match of `what` at `pos`, or 0.
std::size_t UnitMatchAt(std::string_view s, std::size_t pos, std::string_view what) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const auto* w = reinterpret_cast<const unsigned char*>(what.data());
  // A position inside a multi-byte sequence can start no match, so a continuation byte never
  // matches on its own there.
  if (pos < s.size() && utf8::InsideSequence(b, b + s.size(), pos)) return 0;
  std::size_t i = pos, j = 0;
  while (j < what.size()) {
    if (i >= s.size()) return 0;
    const utf8::Unit x = utf8::DecodeUnit(b + i, b + s.size());
    const utf8::Unit y = utf8::DecodeUnit(w + j, w + what.size());
    // Decoded values at or above utf8::kInvalidBase are left unfolded, so such units compare equal
    // only to the same value.
    auto fold = [](char32_t c) { return c >= utf8::kInvalidBase ? c : SimpleCaseFold(c); };
    if (fold(x.value) != fold(y.value)) return 0;
    // Each side advances by its own unit size, so a three-byte unit can pair with a one-byte unit
    // and the length returned counts document bytes; for example, the Kelvin sign against k
    // returns 3.
    i += x.size;
    j += y.size;
  }
  return i - pos;
}

// Tries every byte position and leaves the rejection of positions inside a sequence to
// UnitMatchAt; an empty what matches with length 0 everywhere, so it is never found.
bool UnitContains(std::string_view s, std::string_view what) {
  for (std::size_t p = 0; p < s.size(); ++p) {
    if (UnitMatchAt(s, p, what) != 0) return true;
  }
  return false;
}

std::string LiteralNear(std::string doc, std::string_view ist, std::string_view soll,
                        std::size_t radius, std::string_view term) {
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = start, length = 0;
    while (pos < doc.size() && (length = UnitMatchAt(doc, pos, ist)) == 0) ++pos;
    if (pos >= doc.size()) return doc;
    const std::string head = doc.substr(0, pos), tail = doc.substr(pos + length);
    // Radius 0 replaces every match. Otherwise the term is searched in the last radius bytes
    // before the match and the first radius bytes after it; these windows are cut on bytes, not
    // units, and come from the current doc, so earlier replacements count.
    const bool ok =
        radius == 0 ||
        UnitContains(head.size() > radius ? head.substr(head.size() - radius) : head, term) ||
        UnitContains(tail.substr(0, radius), term);
    if (ok) {
      doc = head + std::string(soll) + tail;
      // Resumes after the inserted text, so the replacement is never searched again.
      start = pos + soll.size();
    } else {
      // A match refused for lack of the term resumes one byte later, so a match overlapping it can
      // still be taken.
      start = pos + 1;
    }
  }
}

// The fixed seed makes every run draw the same 3000 documents. The pieces mix one-byte letters,
// multi-byte case partners, a space, x and two lone bytes, so documents hold both valid and broken
// sequences.
TEST(CaseFoldingTest, Utf8FoldingAgreesWithLiteralUnitMatchingOnRandomDocuments) {
  const std::string pieces[] = {"k",        "K", "\xE2\x84\xAA", "s",
                                "\xC5\xBF", "S", "\xC3\xA4",     "\xC3\x84",
                                " ",        "x", "\xFF",         "\xC3"};
  const std::string searches[] = {"k", "ks", "\xC3\xA4k", "sK", "s \xC3\xA4"};
  const std::string terms[] = {"x", "k", "\xC3\x84", "s s"};
  std::mt19937 rng(31);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(0, 25), radius(0, 8);
  for (int round = 0; round < 3000; ++round) {
    std::string doc;
    for (int i = count(rng); i > 0; --i) doc += pieces[pick(rng)];
    // The search changes each round and the term every five rounds, so all 20 pairings recur every
    // 20 rounds.
    const std::string& ist = searches[round % std::size(searches)];
    const std::string& term = terms[(round / 5) % std::size(terms)];
    const int r = radius(rng);
    // Stops at the first disagreement with the slow model; the round and radius in the message
    // reproduce it.
    ASSERT_EQ(Replace(doc, ist, "#", TextEncoding::Utf8, r, term),
              LiteralNear(doc, ist, "#", static_cast<std::size_t>(r), term))
        << "round " << round << " radius " << r;
  }
}

}  // namespace
}  // namespace tagfeger
