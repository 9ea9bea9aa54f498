// Checking and compiling a run's patterns.
#include "run/pattern_texts.h"

#include "engine/regex_replacement.h"
#include "run/run_messages.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

// The 1-based character of `text` at byte `offset` (a byte that belongs to no valid sequence
// counts as one).
std::size_t CharacterNumber(std::string_view text, std::size_t offset) {
  std::size_t number = 1;
  // This decodes one unit at a time until the offset is reached. In "éa", 'é' takes two bytes, so
  // offset 2 gives character 2. An offset past the end stops at the text's size.
  for (std::size_t at = 0; at < offset && at < text.size(); ++number) {
    at += utf8::DecodeUnit(text, at).size;
  }
  return number;
}

std::string Describe(std::string_view before, std::string_view text, const PatternError& error) {
  std::string message(before);
  message += error.message;
  message += messages::kPatternAt;
  message += std::to_string(CharacterNumber(text, error.offset));
  message += messages::kPatternAfter;
  return message;
}

}  // namespace

std::string PatternProblem(const PatternTexts& texts) {
  // A failure in either encoding refuses the run, even when the pattern compiles in the other one.
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252}) {
    const PatternSettings settings{texts.ignoreCase, encoding, texts.typed};
    PatternError error;
    const std::unique_ptr<RegexPattern> search =
        RegexPattern::Compile(texts.search, settings, error);
    if (!search) return Describe(messages::kBadPatternBefore, texts.search, error);
    // The replacement is parsed against the compiled search, so the groups it names must exist in
    // that pattern.
    if (!ReplacementTemplate::Parse(texts.replacement, *search, error)) {
      return Describe(messages::kBadReplacementBefore, texts.replacement, error);
    }
    // An empty proximity term counts as no term and is not compiled.
    if (texts.nearTerm != nullptr && !texts.nearTerm->empty() &&
        !RegexPattern::Compile(*texts.nearTerm, settings, error)) {
      return Describe(messages::kBadNearPatternBefore, *texts.nearTerm, error);
    }
  }
  return {};
}

std::shared_ptr<const RegexPattern> PatternCache::Get(std::string_view text,
                                                      const PatternSettings& settings,
                                                      PatternError& error) {
  Key key{std::string(text), settings.ignoreCase, settings.encoding, settings.typed};
  // Compiling happens under the lock, so threads asking for the same key get one shared pattern.
  const std::lock_guard lock(mutex_);
  if (auto found = compiled_.find(key); found != compiled_.end()) return found->second;
  std::shared_ptr<const RegexPattern> pattern = RegexPattern::Compile(text, settings, error);
  // Failures are not kept: a bad pattern is compiled again on each call, and `error` is set each
  // time.
  if (pattern) compiled_.emplace(std::move(key), pattern);
  return pattern;
}

FileStatus PatternGaveUpStatus(PatternFailure failure, const std::string& path) {
  FileStatus status;
  status.kind = FileErrorKind::PatternGaveUp;
  status.path = path;
  switch (failure) {
    case PatternFailure::MatchLimit:
      status.description = messages::kPatternMatchLimit;
      break;
    case PatternFailure::DepthLimit:
      status.description = messages::kPatternDepthLimit;
      break;
    case PatternFailure::FileBudget:
      status.description = messages::kPatternFileBudget;
      break;
    case PatternFailure::None:
    case PatternFailure::Other:
      status.description = messages::kPatternOtherFailure;
      break;
  }
  return status;
}

}  // namespace tagfeger
