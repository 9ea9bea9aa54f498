// Pattern replacement over whole documents against std::regex's ECMAScript grammar, on random
// patterns from the part both languages share and mean alike.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "engine/regex_pattern.h"
#include "engine/regex_replace.h"
#include "engine/regex_replacement.h"

namespace tagfeger {
namespace {

// A piece of a pattern, and whether it can match the empty text. The two languages treat empty
// matches differently (an empty iteration of a loop, the step after an empty match), so the
// patterns never can: a quantifier only follows a piece that cannot, and the whole pattern is
// drawn again until it cannot.
struct Piece {
  std::string text;
  bool nullable;
};

class PatternDraw {
 public:
  explicit PatternDraw(std::mt19937& rng) : rng_(rng) {}

  std::string Pattern() {
    for (;;) {
      const Piece piece = Alternation(3);
      if (!piece.nullable) return piece.text;
    }
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Piece Alternation(int depth) {
    Piece result = Sequence(depth);
    for (int more = Below(4) == 0 ? 1 + Below(2) : 0; more > 0; --more) {
      const Piece next = Sequence(depth);
      result.text += "|" + next.text;
      result.nullable = result.nullable || next.nullable;
    }
    return result;
  }

  Piece Sequence(int depth) {
    Piece result{"", true};
    if (Below(6) == 0) result.text += "^";
    for (int count = 1 + Below(3); count > 0; --count) {
      const Piece next = Quantified(depth);
      result.text += next.text;
      result.nullable = result.nullable && next.nullable;
    }
    if (Below(6) == 0) result.text += "$";
    return result;
  }

  Piece Quantified(int depth) {
    Piece atom = Atom(depth);
    if (atom.nullable || Below(2) == 0) return atom;
    static const char* const kQuantifiers[] = {"*", "+", "?", "{2}", "{1,3}", "{0,2}", "{2,}"};
    const std::string quantifier = kQuantifiers[Below(std::size(kQuantifiers))];
    atom.text += quantifier;
    atom.nullable =
        quantifier != "+" && quantifier != "{2}" && quantifier != "{1,3}" && quantifier != "{2,}";
    return atom;
  }

  Piece Atom(int depth) {
    static const char* const kAtoms[] = {"a",     "b",      "c",     "d",    ".",
                                         "[abc]", "[^a-c]", "[b-d]", "[ad]", "ab"};
    if (depth > 0 && Below(4) == 0) {
      const Piece inner = Alternation(depth - 1);
      return {(Below(2) == 0 ? "(" : "(?:") + inner.text + ")", inner.nullable};
    }
    return {kAtoms[Below(std::size(kAtoms))], false};
  }

  std::mt19937& rng_;
};

std::string Document(std::mt19937& rng) {
  static const std::string alphabet = "aaabbbcccdd\n";
  std::uniform_int_distribution<std::size_t> length(0, 30), pick(0, alphabet.size() - 1);
  std::string doc(length(rng), ' ');
  for (char& c : doc) c = alphabet[pick(rng)];
  return doc;
}

TEST(RegexDifferentialTest, WholeDocumentReplacementAgreesWithEcmaScript) {
  std::mt19937 rng(8128);
  PatternDraw draw(rng);
  const PatternSettings settings{.ignoreCase = false, .encoding = TextEncoding::Utf8};
  int limited = 0;
  for (int round = 0; round < 2000; ++round) {
    const std::string text = draw.Pattern();
    PatternError error;
    const auto pattern = RegexPattern::Compile(text, settings, error);
    ASSERT_NE(pattern, nullptr) << text << ": " << error.message;
    const auto replacement = ReplacementTemplate::Parse("[$0]", *pattern, error);
    ASSERT_TRUE(replacement);
    const std::regex expected(text, std::regex::ECMAScript | std::regex::multiline);
    const PatternJob job{*pattern,
                         *replacement,
                         ReplaceMode::ModeTextHtml,
                         {false, TextEncoding::Utf8, false},
                         0,
                         nullptr,
                         {}};
    for (int doc = 0; doc < 3; ++doc) {
      const std::string html = Document(rng);
      std::string actual;
      const PatternOutcome outcome = ReplacePatternInto(html, job, ByteOutput{actual});
      // Nested quantifiers can take exponential time, in both engines: such a case is left out.
      if (outcome.failure == PatternFailure::MatchLimit) {
        ++limited;
        continue;
      }
      ASSERT_EQ(outcome.failure, PatternFailure::None) << text << " [" << html << "]";
      ASSERT_EQ(actual, std::regex_replace(html, expected, "[$&]"))
          << "pattern " << text << " doc [" << html << "]";
    }
  }
  EXPECT_LT(limited, 20) << "too few cases compared";
}

}  // namespace
}  // namespace tagfeger
