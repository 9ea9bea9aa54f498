// A list of replacement pairs, applied in order in one run, and its text form (one pair a line).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagfeger {

// One search text and its replacement, UTF-8 as typed; `pattern`: the search is a regular
// expression and the replacement may name its groups.
struct ReplacePair {
  std::string search;
  std::string replacement;
  bool pattern = false;
  // Where the pair stands, 1-based, in the list the user sees or the file it was read from, for
  // the messages about it; 0 when not known. Not part of what the pair is.
  std::size_t line = 0;

  friend bool operator==(const ReplacePair& a, const ReplacePair& b) {
    return a.search == b.search && a.replacement == b.replacement && a.pattern == b.pattern;
  }
};

// Where and why a pairs text could not be read: its 1-based line and a German reason.
struct PairListError {
  std::size_t line = 0;
  std::string reason;
};

// Reads a pairs text: one pair a line, SEARCH<TAB>REPLACEMENT with an optional third column
// "regex"; "\t", "\n", "\r" and "\\" stand for a tab, a line feed, a carriage return and a
// backslash, any other backslash stays as written (so a pattern reads as typed). Blank lines and
// lines that start with '#' are skipped, so a search text that starts with '#' is written "\#"; a
// line may end in CR LF, and a UTF-8 byte order mark at the start is dropped. nullopt, with `error`
// set, at the first line that is no pair.
std::optional<std::vector<ReplacePair>> ParsePairList(std::string_view text, PairListError& error);

// The text ParsePairList reads back as `pairs`: each text escaped where it must be, a pattern
// row with its third column, a heading comment first.
std::string FormatPairList(const std::vector<ReplacePair>& pairs);

// The message that refuses a run with these pairs, naming the first pair that cannot be used
// (an empty search text, "<" or ">" in mode text, a pattern row whose search, replacement or
// the proximity term cannot be used: as for the two text boxes); empty when all can.
// `nearTerm` is set when a proximity term applies.
[[nodiscard]] std::string PairsProblem(const std::vector<ReplacePair>& pairs, bool textMode,
                                       const std::string* nearTerm, bool ignoreCase);

// "Ersetzungsliste: 1 Paar", "Ersetzungsliste: 5 Paare".
[[nodiscard]] std::string PairListSummary(std::size_t count);

// One text of a pair as a line of the pairs text writes it, and back.
std::string EscapePairText(std::string_view text);
std::string UnescapePairText(std::string_view text);

}  // namespace tagfeger
