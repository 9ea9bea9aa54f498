// The visible-text mode: server code, comments, scripts, styles and quoted values stay as they
// are, checked on pages as webmasters write them and against a literal model on random ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/replace.h"
#include "engine/simd_level.h"
#include "engine/visible_division.h"
#include "reference_replace.h"
#include "reference_visible.h"

namespace tagfeger {
namespace {

const Comparison kExact{false, TextEncoding::Utf8};
const Comparison kIgnoreCase{true, TextEncoding::Utf8};

std::string Visible(std::string_view doc, std::string_view ist, std::string_view soll,
                    const Comparison& comparison = kExact) {
  return ReplaceTagsOrText(doc, ist, soll, ReplaceMode::ModeVisible, comparison);
}

TEST(VisibleTextTest, LeavesCodeCommentsAndAttributesAlone) {
  struct Case {
    const char* rule;
    std::string doc, ist, soll, expected;
  } cases[] = {
      {"PHP code keeps its class names", "<?php $f = new WP_Widget_Factory(); ?><p>Widget</p>",
       "Widget", "Baustein", "<?php $f = new WP_Widget_Factory(); ?><p>Baustein</p>"},
      {"-> inside PHP does not end anything", "<?php $o->f(); ?>f", "f", "g", "<?php $o->f(); ?>g"},
      {"text between PHP blocks is visible",
       "<?php if ($w instanceof WP_Widget) { ?>Widget<?php } ?>", "Widget", "B",
       "<?php if ($w instanceof WP_Widget) { ?>B<?php } ?>"},
      {"ASP blocks", "<%= Widget %> Widget", "Widget", "B", "<%= Widget %> B"},
      {"unclosed server code runs to the end", "Widget <?php Widget", "Widget", "B",
       "B <?php Widget"},
      {"\"?>\" needs its own \"?\"", "<?>a?>a", "a", "b", "<?>a?>b"},
      {"server code inside a tag", "<input <?php echo 'x>y' ?>>y", "y", "z",
       "<input <?php echo 'x>y' ?>>z"},
      {"server code inside a quoted value", "<a href=\"<?php echo \"a>b\" ?>\">b</a>", "b", "c",
       "<a href=\"<?php echo \"a>b\" ?>\">c</a>"},
      {"a tag right after server code is a tag", "<?php ?><b class=\"Widget\">Widget</b>", "Widget",
       "B", "<?php ?><b class=\"Widget\">B</b>"},
      {"comments", "<!-- Widget -> x -->Widget", "Widget", "B", "<!-- Widget -> x -->B"},
      {"a protected > inside a comment", "<!-- a > b -->a", "a", "c", "<!-- a > b -->c"},
      {"<!--> is an empty comment", "<!-->a", "a", "c", "<!-->c"},
      {"unclosed comment runs to the end", "a<!-- a", "a", "c", "c<!-- a"},
      {"script content", "<script>if (a>b) Widget();</script>Widget", "Widget", "B",
       "<script>if (a>b) Widget();</script>B"},
      {"tag names in any case", "<SCRIPT type=\"x\">W</Script >W", "W", "V",
       "<SCRIPT type=\"x\">W</Script >V"},
      {"style content", "<style>p>a{}</style>a", "a", "b", "<style>p>a{}</style>b"},
      {"a longer tag name is no script", "<scripts>a</scripts>", "a", "b", "<scripts>b</scripts>"},
      {"</script inside a string still ends it", "<script>x='</script>'</script>'", "'", "\"",
       "<script>x='</script>\"</script>\""},
      {"unclosed script runs to the end", "<script>a", "a", "b", "<script>a"},
      {"> in a double-quoted value",
       "<a title=\"Zur\xC3\xBC"
       "ck -> Firma Alpha\">Firma Alpha</a>",
       "Firma Alpha", "Firma Beta",
       "<a title=\"Zur\xC3\xBC"
       "ck -> Firma Alpha\">Firma Beta</a>"},
      {"> in a single-quoted value", "<a title='x>y'>y</a>", "y", "z", "<a title='x>y'>z</a>"},
      {"blanks around =", "<a title = \"x>y\">y", "y", "z", "<a title = \"x>y\">z"},
      {"a quote not after = is no value", "<p don't>don't</p>", "t", "T", "<p don't>don'T</p>"},
      {"unclosed quoted value runs to the end", "<a title=\"x>y", "y", "z", "<a title=\"x>y"},
      {"unquoted > ends the tag", "<a href=x>y", "y", "z", "<a href=x>z"},
      {"protected operators stay out of occurrences", "<p>a < b</p>", "a ", "X", "<p>a < b</p>"},
      {"letters beside an operator count", "<p>a < b</p>", "a", "X", "<p>X < b</p>"},
      {"a protected > does not end a tag", "<td > x</td>x", "x", "y", "<td > x</td>y"},
      {"a stray > before a tag", "x><b>y", "b", "c", "x><b>y"},
      {"text before and after a stray >", "x><b>x", "x", "y", "y><b>y"},
      {"case-insensitive", "<p>WIDGET <!--widget--> widget</p>", "widget", "B",
       "<p>B <!--widget--> B</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const bool ignoreCase = std::string_view(c.rule) == "case-insensitive";
    EXPECT_EQ(Visible(c.doc, c.ist, c.soll, ignoreCase ? kIgnoreCase : kExact), c.expected);
  }
}

TEST(VisibleTextTest, TheOtherModesKeepTheirDivision) {
  // The PHP page that the visible mode protects: mode text still ends the tag at "->".
  const std::string page = "<?php $o->f(); ?>f";
  EXPECT_EQ(ReplaceTagsOrText(page, "f", "g", ReplaceMode::ModeText, kExact), "<?php $o->g(); ?>g");
  EXPECT_EQ(ReplaceTagsOrText(page, "f", "g", ReplaceMode::ModeVisible, kExact),
            "<?php $o->f(); ?>g");
  EXPECT_EQ(ModeNumber(ReplaceMode::ModeVisible), 3);
}

// Pages built from the pieces that change what is markup.
std::string RandomPage(std::mt19937& rng, int minPieces, int maxPieces) {
  static const std::string pieces[] = {
      "<",        ">",         "<?",         "?>",
      "<%",       "%>",        "<!--",       "-->",
      "<script>", "</script>", "</SCRIPT >", "<style a='>'>",
      "</style",  "\"",        "'",          "=",
      " ",        " < ",       " > ",        " >= ",
      " <= ",     "a",         "ab",         "A",
      "b",        "\n",        "-",          "<scriptx>",
      "<p>",      "</p>",      "<a b=\"",    "<a b='",
      "?",        "%",         "!",          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(minPieces, maxPieces);
  std::string doc;
  for (int i = count(rng); i > 0; --i) doc += pieces[pick(rng)];
  return doc;
}

TEST(VisibleTextTest, AgreesWithTheLiteralRulesOnRandomPages) {
  std::mt19937 rng(1313);
  const std::string searches[] = {"a", "ab", "a ", " a", "b", "aa", "A", "-", "=", "b\n"};
  for (int round = 0; round < 6000; ++round) {
    const std::string doc = RandomPage(rng, 0, round % 5 == 0 ? 300 : 24);
    const std::string& ist = searches[round % std::size(searches)];
    const bool ignoreCase = round % 3 == 0;
    const std::string expected =
        reference::ReplaceVisible(doc, ist, "#", ignoreCase ? AsciiFold() : IdentityFold());
    ASSERT_EQ(Visible(doc, ist, "#", ignoreCase ? kIgnoreCase : kExact), expected)
        << "doc=[" << doc << "] ist=[" << ist << "]";
  }
}

TEST(VisibleTextTest, EqualsTextModeWhereThereIsNoCodeCommentOrQuote) {
  // Brackets, blanks and operators only, no "><": the division of the text segments as it is.
  std::mt19937 rng(31);
  static const std::string alphabet = "<<<>>>    ==aAbB\n";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 150);
  for (int round = 0; round < 3000; ++round) {
    std::string doc(length(rng), ' ');
    for (char& c : doc) c = alphabet[pick(rng)];
    if (doc.find("><") != std::string::npos) continue;
    for (const char* ist : {"a", "a ", "b", "ab"}) {
      ASSERT_EQ(Visible(doc, ist, "#"),
                ReplaceTagsOrText(doc, ist, "#", ReplaceMode::ModeText, kExact))
          << "doc=[" << doc << "] ist=[" << ist << "]";
    }
  }
}

TEST(VisibleTextTest, TheScannerCoversExactlyTheVisibleBytes) {
  // Byte by byte, and in runs of four that start one byte apart (as overlapping occurrences
  // are asked about): a run is covered when it lies in one stretch of the model's visible bytes.
  std::mt19937 rng(99);
  for (int round = 0; round < 3000; ++round) {
    const std::string doc = RandomPage(rng, 0, round % 4 == 0 ? 200 : 30);
    const std::vector<bool> visible = reference::VisibleBytes(doc);
    VisibleScanner bytes(doc);
    VisibleScanner runs(doc);
    for (std::size_t p = 0; p < doc.size(); ++p) {
      ASSERT_EQ(bytes.Covers(p, 1), visible[p]) << "doc=[" << doc << "] at " << p;
      if (p + 4 > doc.size()) continue;
      const bool all = visible[p] && visible[p + 1] && visible[p + 2] && visible[p + 3];
      ASSERT_EQ(runs.Covers(p, 4), all) << "doc=[" << doc << "] run at " << p;
    }
  }
}

// Long pages as real pages are made: mostly tags with values in one kind of quotes, sometimes
// with a bracket inside, and text; more rarely both kinds of quotes, operators, quotes that open
// no value, scripts, comments and server code. The scanner then passes whole blocks of 64 bytes
// between two queries, the common ones and the others.
std::string LongPage(std::mt19937& rng, std::size_t pieces) {
  static const std::string common[] = {"<a href=\"/x.html\" title=\"Firma Alpha\">",
                                       "</a>",
                                       "<li>",
                                       "</li>\n",
                                       " data-rule=\"a<b\"",
                                       "<p style='color:#333'>",
                                       "<img alt=\"a -> b\">",
                                       "<i x='q>r'>",
                                       "text and more text ",
                                       "Q",
                                       "Q, ",
                                       "<b>",
                                       "</b>",
                                       "<b class=\"\">",
                                       "x=\"y\" ",
                                       "<span>",
                                       "</span>",
                                       "<STRONG>",
                                       "<scripts>",
                                       "a < b ",
                                       "c -> d",
                                       "\n",
                                       "<td\n  x=\"1\">"};
  static const std::string rare[] = {
      " onclick='return n > 0;'",
      "<img alt=\"a -> b\" title='x>y'>",
      "<b title = \"c>d\">",
      "<i x= 'q'>",
      "a < b",
      " > ",
      " <= ",
      "x >= y",
      "<!-- c > d -->",
      "<script>if (a<b) x = '</p>';</script>",
      "<style>p>a{}</style>",
      "<?php echo '>'; ?>",
      "<% x %>",
      "don't ",
      "\"quoted\" ",
      "<p \"odd>\">",
      "<p x \"a>b\" y>",
      "<p don't>",
      "<!DOCTYPE html>",
      "=\"",
      "'",
      "\"",
      "<",
      ">",
      "->",
      "\t",
      "    ",
      "<a b=\"",
      "<script type=\"text/javascript\">var s = \"<b>\";</SCRIPT>",
      "p < > q",
      "p <= >= < q",
      std::string("<a title=\"it's a value that runs on past ") +
          "the end of a block of 64 bytes, with a ' and a > in it\">",
      "<script>var t = '</li>' + \"</b>\"; // a < b\n</script >"};
  std::uniform_int_distribution<std::size_t> pickCommon(0, std::size(common) - 1);
  std::uniform_int_distribution<std::size_t> pickRare(0, std::size(rare) - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::string doc;
  for (std::size_t i = 0; i < pieces; ++i) {
    doc += percent(rng) < 8 ? rare[pickRare(rng)] : common[pickCommon(rng)];
  }
  return doc;
}

TEST(VisibleTextTest, LongPagesAgreeWithTheLiteralRulesAtEveryLevel) {
  // Rare occurrences ("Q") leave long runs of blocks between the queries; queries at random
  // distances do the same for the scanner alone.
  std::mt19937 rng(4242);
  for (int round = 0; round < 300; ++round) {
    const std::string doc = LongPage(rng, 20 + static_cast<std::size_t>(round) * 4);
    const std::vector<bool> visible = reference::VisibleBytes(doc);
    const std::string expected = reference::ReplaceVisible(doc, "Q", "#", IdentityFold());
    ASSERT_EQ(Visible(doc, "Q", "#"), expected) << "doc=[" << doc << "]";
    std::uniform_int_distribution<std::size_t> step(1, 150);
    for (const SimdLevel level : kSimdLevels) {
      if (level > SupportedSimdLevel()) continue;
      SCOPED_TRACE(SimdLevelName(level));
      VisibleScanner scanner(doc, level);
      for (std::size_t p = step(rng); p + 2 <= doc.size(); p += step(rng)) {
        ASSERT_EQ(scanner.Covers(p, 2), visible[p] && visible[p + 1])
            << "doc=[" << doc << "] at " << p;
      }
    }
  }
}

TEST(VisibleTextTest, TheScannerTellsWhetherTextStandsAtACut) {
  // The cut is the "<" after the line break; a query before it may read past it.
  const struct {
    const char* doc;
    std::size_t queryLength;  // of a query two bytes before the cut, 0 for none
    bool inText;
  } cases[] = {
      {"<p>a</p>\n<p>b</p>", 0, true},         {"<p>a</p>\n<p>b</p>", 1, true},
      {"<p>a</p>\n<p>b</p>", 3, false},     // read past the cut: not known there
      {"<a title=\"x>\n<b\">c", 6, false},  // in a value at the cut, in text past it
      {"<a title=\"x>\n<!--\">b", 0, false},   {"<!-- a>\n<p> -->b", 0, false},
      {"<script>a>\n<p></script>b", 0, false}, {"<?php a>\n<p ?>b", 0, false},
  };
  for (const auto& c : cases) {
    const std::string doc = c.doc;
    const std::size_t cut = doc.find("\n<") + 1;
    for (const SimdLevel level : kSimdLevels) {
      if (level > SupportedSimdLevel()) continue;
      VisibleScanner scanner(doc, level);
      if (c.queryLength != 0) (void)scanner.Covers(cut - 2, c.queryLength);
      EXPECT_EQ(scanner.InTextAt(cut), c.inText) << doc << " " << SimdLevelName(level);
    }
  }
}

TEST(VisibleTextTest, LargePagesAreDividedInHalvesAsOnOnePage) {
  // From 1 MiB on, each half of a page is divided on a thread of its own: occurrences many and
  // close ("Q"), overlapping ("QQ" in runs of Q), and sparse (a word that stands a few times,
  // far apart).
  std::mt19937 rng(77);
  std::string doc;
  while (doc.size() < (std::size_t{1} << 20) + 4096) doc += LongPage(rng, 2000);
  std::string sparse = doc;
  for (char& c : sparse) c = c == 'Q' ? 'q' : c;
  for (const std::size_t near : {std::size_t{1000}, sparse.size() / 2, sparse.size() - 3000}) {
    sparse.insert(sparse.find("</b>", near) + 4, "Rare word ");  // after a tag, mostly in text
  }
  const struct {
    const std::string* page;
    const char* ist;
  } cases[] = {{&doc, "Q"}, {&doc, "QQ"}, {&doc, "text"}, {&sparse, "Rare"}};
  for (const auto& [page, ist] : cases) {
    SCOPED_TRACE(ist);
    const std::string expected = reference::ReplaceVisible(*page, ist, "#", IdentityFold());
    std::string after;
    std::vector<ReplacedSpan> spans;
    ByteOutput out{after};
    out.spans = &spans;
    const std::size_t count =
        ReplaceTagsOrTextInto(*page, ist, "#", ReplaceMode::ModeVisible, kExact, out);
    ASSERT_TRUE(after == expected);
    EXPECT_EQ(spans.size(), count);
    EXPECT_GT(count, 0U);
  }
}

TEST(VisibleTextTest, HalvesThatDoNotMeetInTextAreDoneAgain) {
  // The halves meet where a line starts with '<' after one that ends with '>', which is
  // between two tags on a page; here that line stands in a script, a comment or a value, so
  // the second half's division must start from the first half's state. Too many occurrences
  // to hold are replaced on one thread.
  std::mt19937 rng(5);
  std::string page;
  while (page.size() < (std::size_t{1} << 20)) page += LongPage(rng, 2000);
  std::string lead;
  for (int i = 0; i < 20; ++i) lead += "Q = Q; ";
  const std::string middles[] = {
      "<script>" + lead + "if (a >\n<b) Q();</script>\n<p>Q</p>",
      "<!-- " + lead + ">\n<p>Q</p> -->\n<p>Q</p>",
      "<a title=\"" + lead + ">\n<b>Q\">Q</a>\n<p>Q</p>",
  };
  for (const std::string& middle : middles) {
    SCOPED_TRACE(middle);
    // No line of the first half starts with '<' after '>' past its middle, so the split
    // falls in `middle`.
    std::string first = page.substr(0, page.size() / 2);
    for (std::size_t at = first.find("\n<"); at != std::string::npos; at = first.find("\n<", at)) {
      first[at] = ' ';
    }
    const std::string doc = first + middle + first;
    const std::string expected = reference::ReplaceVisible(doc, "Q", "#", IdentityFold());
    ASSERT_TRUE(Visible(doc, "Q", "#") == expected);
  }
  const std::size_t run = std::size_t{9} << 17;  // more than a half holds
  const std::string many =
      "<p>" + std::string(run, 'a') + "</p>\n<p>a</p>\n" + std::string(run, 'a');
  const std::string replaced = Visible(many, "a", "b");
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), 'b'), 2 * run + 1);
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), 'a'), 0);
}

TEST(VisibleTextTest, APieceAnywhereInTheBlocksBeforeAQueryCountsAsTheRulesSay) {
  // Each piece at every offset from a block's start, after plain markup and before plain text:
  // the blocks before a query are passed whole, so each query gets a scanner of its own.
  const std::string pieces[] = {
      // Operators sharing a blank, before more than a block of the tag, if it goes on: the
      // '>' is none, and in a run of three neither is the "<".
      "<b p < > q" + std::string(70, 'r') + ">",
      "<b p <= >= < q" + std::string(70, 'r') + ">",
      "p < > q",                              // and in text, where a query can fall between the two
      "<b x=\"1\"> a < b",                    // one that stands alone, after a tag
      "<b x=\"1\" a < b>",                    // one that stands alone, inside a tag
      "<a title=\"it's > \" b='\" >'>",       // quotes of the other kind inside values
      "<script>x = '</li>'; a < b</script>",  // an end tag of another element in a script
      "<!-- a > b -->",                       // a comment
  };
  const std::string before = "<b class=\"x\">text</b> and <i>more</i>\n";
  constexpr std::size_t kThirdBlock = 128;
  for (const std::string& piece : pieces) {
    for (std::size_t offset = 0; offset < 70; ++offset) {
      std::string doc = before + before + before;
      doc.resize(kThirdBlock + offset, 'x');
      doc += piece + " tail text to follow <b>x</b> and more text after it";
      const std::vector<bool> visible = reference::VisibleBytes(doc);
      for (const SimdLevel level : kSimdLevels) {
        if (level > SupportedSimdLevel()) continue;
        for (std::size_t p = kThirdBlock; p < doc.size(); ++p) {
          VisibleScanner scanner(doc, level);
          ASSERT_EQ(scanner.Covers(p, 1), visible[p])
              << SimdLevelName(level) << " doc=[" << doc << "] at " << p;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tagfeger
