// Regular expressions through PCRE2: a pattern compiled for the files of one encoding, and the
// matcher that runs it within a budget, so that a runaway pattern fails its file instead of
// hanging the run.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/replace.h"

namespace tagfeger {

// How much a pattern may spend on one file. Each attempt at one position may take at most
// `matchLimit` backtracking steps and `depthLimit` nested ones (PCRE2's match and depth
// limits); all attempts in one file together may take at most `fileBudget`, so that a million
// attempts each under the limit still end.
struct PatternLimits {
  std::uint32_t matchLimit = 1'000'000;
  std::uint32_t depthLimit = 100'000;
  std::chrono::milliseconds fileBudget{10'000};
};

// Why a pattern gave up on a file.
enum class PatternFailure : std::uint8_t {
  None = 0,
  MatchLimit = 1,  // an attempt took more steps than matchLimit
  DepthLimit = 2,  // an attempt nested deeper than depthLimit, or ran out of its stack or heap
  FileBudget = 3,  // the file took longer than fileBudget
  Other = 4,       // PCRE2 reported anything else
};

// A pattern or replacement that cannot be used: PCRE2's message, in English, and where the
// fault lies in the text as given, in bytes from its start.
struct PatternError {
  std::string message;
  std::size_t offset = 0;
};

// How a pattern is compiled.
struct PatternSettings {
  bool ignoreCase = true;
  // Utf8: the text is matched as Unicode (\w, \d, \b and case know every script), and invalid
  // bytes in a document match nothing and end no search. Windows1252: matched in the file's
  // own bytes, with Windows-1252's letters, word characters and case pairs.
  TextEncoding encoding = TextEncoding::Utf8;
  // The pattern's text is UTF-8 as typed and is written in `encoding` first (a character that
  // Windows-1252 lacks matches nothing there). False: its bytes are used as they are.
  bool typed = true;
};

struct CompiledPattern;  // the PCRE2 code, owned by RegexPattern

// A compiled pattern. Immutable after Compile, so one may serve several threads, each with a
// RegexMatcher of its own. "^" and "$" are line starts and ends (a CR LF line ends before its
// CR), "." matches no line break unless "(?s)".
class RegexPattern {
 public:
  // Nothing, with `error` set, when the text is no valid pattern.
  static std::unique_ptr<RegexPattern> Compile(std::string_view text,
                                               const PatternSettings& settings,
                                               PatternError& error);
  ~RegexPattern();
  RegexPattern(const RegexPattern&) = delete;
  RegexPattern& operator=(const RegexPattern&) = delete;

  const PatternSettings& Settings() const { return settings_; }
  // Number of capturing groups.
  std::uint32_t GroupCount() const { return groupCount_; }
  // The number of the group called `name`, or nothing.
  std::optional<std::uint32_t> GroupNumber(std::string_view name) const;

 private:
  friend class RegexMatcher;
  explicit RegexPattern(const PatternSettings& settings);

  PatternSettings settings_;
  std::unique_ptr<CompiledPattern> code_;
  std::uint32_t groupCount_ = 0;
};

struct MatcherState;  // PCRE2's match data, JIT stack and match context

// Runs one pattern over the stretches of one file, within the limits. Not shared between
// threads. After a failure every further Find fails at once.
class RegexMatcher {
 public:
  RegexMatcher(const RegexPattern& pattern, const PatternLimits& limits);
  ~RegexMatcher();
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;

  enum class Result : std::uint8_t { Match, NoMatch, Failed };
  // What Find accepts at `start`. Refused: no empty match there (a longer one, or any match
  // later, is fine). OnlyLongerHere: only a match that starts at `start` and is not empty, as
  // Perl tries after an empty match.
  enum class EmptyAtStart : std::uint8_t { Allowed, Refused, OnlyLongerHere };

  // The leftmost match in `subject` that starts at or after `start` (the subject is all the
  // pattern sees: anchors and lookarounds end at its edges), as `empty` allows. A match's bounds
  // are offsets into `subject`.
  Result Find(std::string_view subject, std::size_t start,
              EmptyAtStart empty = EmptyAtStart::Allowed);

  // The bounds of the last match, or of its group `group` (nothing: the group took no part).
  std::size_t MatchBegin() const;
  std::size_t MatchEnd() const;
  std::optional<std::pair<std::size_t, std::size_t>> Group(std::uint32_t group) const;

  PatternFailure Failure() const { return failure_; }

 private:
  const RegexPattern& pattern_;
  std::unique_ptr<MatcherState> state_;
  PatternFailure failure_ = PatternFailure::None;
};

// The Windows-1252 character tables PCRE2 uses for such files: letters, digits, word
// characters, blanks and case pairs of the code page (Š/š, Œ/œ, Ž/ž, Ÿ/ÿ included).
const unsigned char* Windows1252Tables();

// `typed` (UTF-8) as a pattern for Windows-1252 files: each character the code page holds
// becomes its byte, each other one something that matches nothing (outside a class a group
// that fails, inside one nothing). `offsets`, when given, receives for each byte of the result
// the offset in `typed` it came from. Nothing when `typed` is not valid UTF-8.
std::optional<std::string> PatternForWindows1252(std::string_view typed,
                                                 std::vector<std::size_t>* offsets = nullptr);

}  // namespace tagfeger
