// Replacement in text or tag segments: the division rules, protected operators, joints and
// matching, checked on the product's examples and against a literal model on random documents.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/division.h"
#include "engine/replace.h"
#include "reference_replace.h"

namespace tagfeger {
namespace {

// Checks how Divide splits a document into tag and text segment pairs, and how ReplaceTagsOrText
// replaces a search only inside the text or only inside the tag segments of that division. Table
// cases each carry a rule label that SCOPED_TRACE attaches to any failure. Seeded random and long
// documents are then compared with reference::ReplaceTagsOrText, so a failing round can be
// repeated. kExact and kIgnoreCase are the two Comparison values, exact and case-insensitive, both
// for UTF-8, that every replace test here passes.
const Comparison kExact{false, TextEncoding::Utf8};
const Comparison kIgnoreCase{true, TextEncoding::Utf8};

// Renders each pair as "[tag|text]", so "Hallo <b>Welt</b>" gives "[|Hallo ][<b>|Welt][</b>|]":
// the first pair's tag segment is empty and holds any leading text.
std::string Pairs(std::string_view doc) {
  std::string out;
  for (const SegmentPair& pair : Divide(doc)) {
    out += "[" + std::string(pair.TagSegment) + "|" + std::string(pair.TextSegment) + "]";
  }
  return out;
}

// Each row pairs a document with its expected rendering from Pairs, and the rule label names the
// division rule being checked.
TEST(DivideTest, SplitsDocumentsIntoTagAndTextPairs) {
  struct Case {
    const char* rule;
    std::string doc;
    std::string pairs;
  } cases[] = {
      {"text before the first tag is pair 0", "Hallo <b>Welt</b>", "[|Hallo ][<b>|Welt][</b>|]"},
      {"tags back to back form one segment", "<b><i>x</i></b>", "[|][<b><i>|x][</i></b>|]"},
      {"blank-enclosed < is protected", "<p>a < b</p>", "[|][<p>|a < b][</p>|]"},
      {"later closers belong to the text", "<p>a>b</p>", "[|][<p>|a>b][</p>|]"},
      {"an opener without closer runs to the end", "x<y z", "[|x][<y z|]"},
      {"an opener right after an opener stands alone", "<<b>", "[|][<|][<b>|]"},
      {"a protected > keeps the comment one tag", "<!-- a > b -->", "[|][<!-- a > b -->|]"},
      {"a protected > does not close a tag", "<td > x</td>", "[|][<td > x|][</td>|]"},
      {"-> closes a tag", "<?php $o->f(); ?>x", "[|][<?php $o->|f(); ?>x]"},
      {"no opener: one pair", "a > b", "[|a > b]"},
      {"empty document", "", "[|]"},
      {"the blank of < is not reused by >", " < > x<b>", "[| < > x][<b>|]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(Pairs(c.doc), c.pairs);
  }
}

TEST(DivideTest, ProtectionFollowsScanOrderAcrossSharedBlanks) {
  // " > < ": the " < " scan comes first and takes the shared blank, so ">" is a closer.
  EXPECT_EQ(Pairs("<a > < b"), "[|][<a >| < b]");
  // With no " < " after it to claim the blank, " > " keeps both its blanks and stays protected, so
  // the tag runs on until the next opener "<x".
  EXPECT_EQ(Pairs("<a > <x"), "[|][<a > |][<x|]");
  // A run " < < < ": the first and third are protected, the second opens a tag.
  EXPECT_EQ(Pairs("a < < < b"), "[|a < ][< < b|]");
  // " <= " loses its blank to a following " < ".
  EXPECT_EQ(Pairs("a <= < b"), "[|a ][<= < b|]");
}

// doc is the input, ist the search, soll the replacement and expected the full output; mode
// chooses whether text or tag segments are searched.
struct ReplaceCase {
  const char* rule;
  std::string doc, ist, soll;
  ReplaceMode mode;
  bool ignoreCase;
  std::string expected;
};

TEST(ReplaceTagsOrTextTest, FollowsTheMatchingAndDivisionRules) {
  // Short names keep the table rows on one line each.
  const ReplaceMode text = ReplaceMode::ModeText, html = ReplaceMode::ModeHtml;
  const ReplaceCase cases[] = {
      {"no tag: text mode replaces throughout", "a b a", "a", "x", text, false, "x b x"},
      {"no tag: tag mode replaces nothing", "a b a", "a", "x", html, false, "a b a"},
      {"leading text is text", "ab<ab>ab", "ab", "X", text, false, "X<ab>X"},
      {"tag mode skips leading text", "ab<ab>ab", "ab", "X", html, false, "ab<X>ab"},
      {"a search may run across a joint", "<b><i>", "b><i", "Q", html, false, "<Q>"},
      {"no occurrence from a tag into a text", "<b>a</b>x", "</b>x", "Q", html, false, "<b>a</b>x"},
      {"same in text mode", "<b>a</b>x", "</b>x", "Q", text, false, "<b>a</b>x"},
      {"blank of an operator is not searchable", "a < b", "a ", "Q", text, false, "a < b"},
      {"nor the blank after", "a < b", " b", "Q", text, false, "a < b"},
      {"letters beside an operator are", "a < b", "a", "Q", text, false, "Q < b"},
      {"unclosed tag gets no added >", "x<y z", "y", "Y", html, false, "x<Y z"},
      {"case-insensitive", "FOO Foo foo", "foo", "bar", text, true, "bar bar bar"},
      {"exact", "FOO Foo foo", "foo", "bar", text, false, "FOO Foo bar"},
      {"inserted text is not searched again", "aaa", "a", "aa", text, false, "aaaaaa"},
      {"no overlapping occurrences", "aaa", "aa", "b", text, false, "ba"},
      {"replacement with markup is not divided", "x y", "y", "<b> < </b>", text, false,
       "x <b> < </b>"},
      {"control characters pass", std::string("\x01<a>\x1f\r\n", 7), "a", "b", html, false,
       std::string("\x01<b>\x1f\r\n", 7)},
      {"other modes change nothing", "abc", "b", "x", ReplaceMode::ModeTextHtml, false, "abc"},
      {"empty search changes nothing", "abc", "", "x", text, false, "abc"},
      {"empty document", "", "a", "b", text, false, ""},
      {"a rejected occurrence lets an overlapping one count", "<x>aab", "ab", "Q", text, false,
       "<x>aQ"},
      {"an occurrence cut by an opener is skipped", "ab<ab", "b<a", "Q", text, false, "ab<ab"},
  };
  // Each row's ignoreCase flag picks between kIgnoreCase and kExact.
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ReplaceTagsOrText(c.doc, c.ist, c.soll, c.mode, c.ignoreCase ? kIgnoreCase : kExact),
              c.expected);
  }
}

TEST(ReplaceTagsOrTextTest, ModeValuesOutsideTheKnownOnesChangeNothing) {
  // Neither 7 nor -1 is one of the enumerators used here; both must leave the document as it is,
  // like ModeTextHtml in the table.
  EXPECT_EQ(ReplaceTagsOrText("a<a>", "a", "b", static_cast<ReplaceMode>(7), kExact), "a<a>");
  EXPECT_EQ(ReplaceTagsOrText("a<a>", "a", "b", static_cast<ReplaceMode>(-1), kExact), "a<a>");
}

TEST(ReplaceTagsOrTextTest, NulAndInvalidBytesPassThroughUnchanged) {
  // Built with an explicit length of 9 so the embedded NULs survive; the bytes \xff\xfe inside the
  // tag and the lone \xc3 are not valid UTF-8 and must be copied unchanged even with case folding
  // on.
  const std::string doc("\0<\xff\xfe>\0x\xc3(", 9);
  EXPECT_EQ(ReplaceTagsOrText(doc, "x", "y", ReplaceMode::ModeText, kIgnoreCase),
            std::string("\0<\xff\xfe>\0y\xc3(", 9));
  EXPECT_EQ(ReplaceTagsOrText(doc, "q", "y", ReplaceMode::ModeHtml, kIgnoreCase), doc);
}

TEST(ReplaceTagsOrTextTest, ASearchLongerThanABlockFindsNothingPastTheDocumentsEnd) {
  // The rarest bytes of the search stand at its start, so the prefilter's vector scan could
  // reach blocks that start where no occurrence fits any more; one there was verified against
  // the bytes after the document. Here those bytes complete the search.
  const std::string search = "\x01\x02" + std::string(98, 'y');
  // The search is 100 bytes and the document is the first before+70 bytes of buffer, so it ends 70
  // bytes into the search while the other 30 lie just past its end in the same buffer; before runs
  // from 96 to 169 to move that end across block positions.
  for (std::size_t before = 96; before < 170; ++before) {
    const std::string buffer = std::string(before, 'y') + search;
    const std::string_view doc = std::string_view(buffer).substr(0, before + 70);
    SCOPED_TRACE(before);
    EXPECT_EQ(ReplaceTagsOrText(doc, search, "#", ReplaceMode::ModeText, kExact), doc);
    std::string out;
    // The proximity variant with radius 0 and an empty term must likewise return 0 for the same
    // cut-off document.
    EXPECT_EQ(ReplaceNearInto(doc, search, "#", kExact, 0, "", ByteOutput{out}), 0U);
  }
}

// Random documents over an alphabet rich in the characters the division cares about.
std::string RandomDoc(std::mt19937& rng, std::size_t maxLength) {
  // Opener, closer and blank appear three or four times each, so operators, blank-enclosed
  // operators and runs of them are common; =, -, ! and ? allow forms such as <=, ->, <! and <?.
  static const std::string alphabet = "<<<>>>    ==-!?aAbB\n";
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // The length is drawn from 0 to maxLength, so empty documents are included.
  std::string doc(length(rng), ' ');
  for (char& c : doc) c = alphabet[pick(rng)];
  return doc;
}

// Divide must neither drop nor repeat a byte: joining the tag and then the text segment of every
// pair in order must give the document back.
TEST(ReplaceTagsOrTextTest, DivisionReproducesAnyDocument) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 3000; ++round) {
    const std::string doc = RandomDoc(rng, 60);
    std::string joined;
    for (const SegmentPair& pair : Divide(doc)) {
      joined.append(pair.TagSegment);
      joined.append(pair.TextSegment);
    }
    ASSERT_EQ(joined, doc);
  }
}

TEST(ReplaceTagsOrTextTest, AbsentSearchTextLeavesAnyDocumentUnchanged) {
  std::mt19937 rng(777);
  for (int round = 0; round < 2000; ++round) {
    const std::string doc = RandomDoc(rng, 80);
    for (ReplaceMode mode : {ReplaceMode::ModeText, ReplaceMode::ModeHtml}) {
      // The alphabet has no z, so "zz" never occurs and "<>" is never inserted; any change to the
      // output could only come from dividing and reassembling the document.
      ASSERT_EQ(ReplaceTagsOrText(doc, "zz", "<>", mode, kIgnoreCase), doc);
    }
  }
}

TEST(ReplaceTagsOrTextTest, AgreesWithTheLiteralRulesOnRandomDocuments) {
  std::mt19937 rng(4242);
  const std::string searches[] = {"a", "aa", "ab", "a ", " a",  "b>", "><", "> <",
                                  "=", " ",  "<",  "A!", "a=b", "--", "<a", "? "};
  for (int round = 0; round < 4000; ++round) {
    const std::string doc = RandomDoc(rng, 70);
    // The search cycles through the 16 strings by round, and every third round ignores case.
    const std::string& ist = searches[round % std::size(searches)];
    const bool ignoreCase = round % 3 == 0;
    // The reference model takes a fold table rather than a Comparison: ASCII folding when ignoring
    // case, identity otherwise.
    const FoldTable& fold = ignoreCase ? AsciiFold() : IdentityFold();
    for (int mode : {0, 1}) {
      const std::string expected = reference::ReplaceTagsOrText(doc, ist, "#", mode, fold);
      const std::string actual = ReplaceTagsOrText(doc, ist, "#", static_cast<ReplaceMode>(mode),
                                                   ignoreCase ? kIgnoreCase : kExact);
      // The message prints the document, search and mode so a failing round can be rebuilt by
      // hand.
      ASSERT_EQ(actual, expected) << "doc=[" << doc << "] ist=[" << ist << "] mode=" << mode;
    }
  }
}

TEST(ReplaceTagsOrTextTest, AgreesWithTheLiteralRulesOnLongMarkup) {
  // Long documents made of markup pieces, so that stretches without any operator are passed
  // 64 bytes at a time and the segment state has to be right across those blocks.
  const std::string pieces[] = {"<p>",  "</p>", "<a href=x>", "abab", "xxxxxxxxxxxx",
                                "a",    "><",   ">",          "<",    " < ",
                                " >= ", "--",   "<b><i>",     "\n",   "ab ab"};
  const std::string searches[] = {"ab", "a", "b><i", "x", "p>a", "b ", "<a"};
  std::mt19937 rng(2024);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(20, 400);
  for (int round = 0; round < 1500; ++round) {
    std::string doc;
    for (int i = count(rng); i > 0; --i) {
      const std::string& piece = pieces[pick(rng)];
      doc += piece;
      // About one piece in four is followed by 0 to 89 'y' bytes, which gives operator-free
      // stretches longer than one 64-byte block.
      if (rng() % 4 == 0) doc += std::string(rng() % 90, 'y');
    }
    const std::string& ist = searches[round % std::size(searches)];
    for (int mode : {0, 1}) {
      ASSERT_EQ(ReplaceTagsOrText(doc, ist, "#", static_cast<ReplaceMode>(mode), kExact),
                reference::ReplaceTagsOrText(doc, ist, "#", mode, IdentityFold()))
          << "round " << round << " mode " << mode;
    }
  }
}

TEST(ReplaceTagsOrTextTest, LongRunsOfOperatorsGiveTheSameResultAsTheLiteralRules) {
  // A run of hundreds of operators sharing blanks is too long to judge from its neighbourhood;
  // the result must not change when the whole division is followed instead.
  std::string run;
  // Every operator is preceded by a blank and followed by the next operator's blank, e.g. " < > <
  // >=", so each blank is shared and whether an operator is protected depends on the whole run
  // before it.
  for (int i = 0; i < 300; ++i) run += i % 7 == 3 ? " >=" : (i % 2 == 0 ? " <" : " >");
  // The run stands in text before a tag, inside a tag that is still open, and at both ends of the
  // document.
  const std::string docs[] = {"a" + run + " a <p>a</p> a", "<b a" + run + " a>a",
                              run + "a<a>a" + run};
  for (const std::string& doc : docs) {
    for (const char* ist : {"a", " a", "a <", "<p>a"}) {
      for (int mode : {0, 1}) {
        SCOPED_TRACE(std::string(ist) + " mode " + std::to_string(mode));
        EXPECT_EQ(ReplaceTagsOrText(doc, ist, "#", static_cast<ReplaceMode>(mode), kExact),
                  reference::ReplaceTagsOrText(doc, ist, "#", mode, IdentityFold()));
      }
    }
  }
}

TEST(ReplaceTagsOrTextTest, LongDocumentsKeepEveryOccurrence) {
  // Long enough to exercise the vectorised scans, their block edges and the tail.
  std::string doc, expected;
  for (int i = 0; i < 5000; ++i) {
    doc += "<td class=\"Firma Alpha\">Firma Alpha x < y</td>\n";
    expected += "<td class=\"Firma Alpha\">Firma Beta x < y</td>\n";
  }
  // In text mode only the text occurrence is replaced; the one in the class attribute lies in a
  // tag segment and stays, and the blank-enclosed " < " does not start a tag, so "x < y" stays
  // text.
  EXPECT_EQ(ReplaceTagsOrText(doc, "firma alpha", "Firma Beta", ReplaceMode::ModeText, kIgnoreCase),
            expected);
}

}  // namespace
}  // namespace tagfeger
