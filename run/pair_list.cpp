// The pairs text: parsing with line numbers, and writing it back so that it reads the same.
#include "run/pair_list.h"

#include "engine/file_encoding.h"
#include "run/pattern_texts.h"
#include "run/run_messages.h"

namespace tagfeger {
namespace {

constexpr std::string_view kPatternColumn = "regex";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The letters after a backslash that the reader turns into a character; a backslash before any
// other character stays as written.
bool IsEscaped(char c) { return c == 't' || c == 'n' || c == 'r' || c == '\\'; }

// At the start of a line '#' would make it a comment: there "\#" stands for it.
bool IsEscapedAt(std::string_view text, std::size_t i, bool lineStart) {
  if (i + 1 >= text.size()) return false;
  // "\#" counts as an escape only at the very first byte of the search column, where a bare '#'
  // would make the line a comment; elsewhere it stays two characters.
  return IsEscaped(text[i + 1]) || (lineStart && i == 0 && text[i + 1] == '#');
}

std::string Unescape(std::string_view text, bool lineStart) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || !IsEscapedAt(text, i, lineStart)) {
      out.push_back(text[i]);
      continue;
    }
    // The default case is the doubled backslash: "\\d" gives "\d", while a lone "\d" never reaches
    // here and keeps its backslash.
    switch (text[++i]) {
      case 't':
        out.push_back('\t');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '#':
        out.push_back('#');
        break;
      default:
        out.push_back('\\');
        break;
    }
  }
  return out;
}

std::string Escape(std::string_view text, bool lineStart) {
  std::string out;
  out.reserve(text.size() + 8);
  // A leading '#' is written "\#". lineStart is then cleared because index 0 now names the next
  // character: "#\#" becomes "\#\#", and its second "\#" is read back as written.
  if (lineStart && text.starts_with('#')) {
    out += "\\#";
    text.remove_prefix(1);
    lineStart = false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\': {
        // Doubled only where the reader would take it for an escape, with the next character
        // as written (a tab is written "\t"): "\d" stays "\d".
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A real tab, line feed or carriage return after the backslash is written as "\t", "\n" or
        // "\r", so the backslash must be doubled. A backslash, then a tab, is written "\\\t" and
        // read back the same.
        const bool escapes =
            IsEscapedAt(text, i, lineStart) || next == '\t' || next == '\n' || next == '\r';
        out += escapes ? "\\\\" : "\\";
        break;
      }
      default:
        out.push_back(text[i]);
        break;
    }
  }
  return out;
}

// The line's columns, split at each tab.
std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (;;) {
    // A line without a tab gives one column, and a trailing tab gives an empty last one:
    // "a<TAB>b<TAB>" has three columns.
    const std::size_t tab = line.find('\t');
    columns.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return columns;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

std::string UnescapePairText(std::string_view text) { return Unescape(text, false); }

std::string EscapePairText(std::string_view text) { return Escape(text, false); }

std::optional<std::vector<ReplacePair>> ParsePairList(std::string_view text, PairListError& error) {
  std::vector<ReplacePair> pairs;
  // The byte order mark is dropped only at the very start of the text, not at the start of later
  // lines.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t number = 0;
  while (!text.empty()) {
    // Every line counts, blank and comment lines too, so the error's number is the line in the
    // file.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed is taken whole and ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The comment test runs on the raw line before unescaping, which is why a search text starting
    // with '#' must be written "\#".
    if (line.empty() || line.front() == '#') continue;
    const auto fail = [&](std::string_view reason) {
      error = {number, std::string(reason)};
      return std::nullopt;
    };
    if (!IsValidUtf8(line)) return fail(messages::kPairLineNotUtf8);
    const std::vector<std::string_view> columns = Columns(line);
    if (columns.size() < 2) return fail(messages::kPairLineWithoutTab);
    if (columns.size() > 3) return fail(messages::kPairLineTooManyColumns);
    // A third column is accepted only when it is exactly "regex", and it marks the pair as a
    // pattern.
    if (columns.size() == 3 && columns[2] != kPatternColumn) {
      return fail(messages::kPairLineUnknownColumn);
    }
    // Only the search column is unescaped with lineStart set, so "\#" means '#' there but stays
    // "\#" in the replacement.
    ReplacePair pair{Unescape(columns[0], true), Unescape(columns[1], false), columns.size() == 3,
                     number};
    // A line that starts with a tab has an empty first column, and it is refused here.
    if (pair.search.empty()) return fail(messages::kPairEmptySearch);
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::string PairsProblem(const std::vector<ReplacePair>& pairs, bool textMode,
                         const std::string* nearTerm, bool ignoreCase) {
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const ReplacePair& pair = pairs[k];
    std::string problem;
    if (pair.search.empty()) {
      problem = messages::kNoSearchText;
    } else if (textMode && (pair.search.find_first_of("<>") != std::string::npos ||
                            pair.replacement.find_first_of("<>") != std::string::npos)) {
      problem = messages::kAngleBracketsInTextMode;
    } else if (pair.pattern) {
      // Only pattern rows are compiled. Their texts are taken as typed, and every encoding is
      // tried (PatternProblem).
      problem = PatternProblem({pair.search, pair.replacement, nearTerm, ignoreCase, true});
    }
    if (!problem.empty()) {
      // Only the first pair with a problem is named. A pair without a known line is named by its
      // 1-based place in the list.
      return std::string(messages::kPairRowBefore) +
             std::to_string(pair.line > 0 ? pair.line : k + 1) +
             std::string(messages::kPairRowAfter) + problem;
    }
  }
  return {};
}

std::string PairListSummary(std::size_t count) {
  return std::string(messages::kPairListBefore) + std::to_string(count) +
         std::string(count == 1 ? messages::kPairListOne : messages::kPairListMany);
}

std::string FormatPairList(const std::vector<ReplacePair>& pairs) {
  std::string out(messages::kPairListHeading);
  for (const ReplacePair& pair : pairs) {
    // The search is escaped as the first column, so a leading '#' becomes "\#". The replacement
    // never needs that.
    out += Escape(pair.search, true);
    out += '\t';
    out += EscapePairText(pair.replacement);
    if (pair.pattern) {
      out += '\t';
      out += kPatternColumn;
    }
    out += '\n';
  }
  return out;
}

}  // namespace tagfeger
