// Search patterns in a run: the user's texts checked before any file is touched, compiled once
// per encoding and shared by the run's threads, and what a file is told when a pattern gives up.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/regex_pattern.h"
#include "util/file_status.h"

namespace tagfeger {

// The texts of a run whose search is a pattern. `typed`: UTF-8 as typed, written in each file's
// encoding; false: raw bytes used in every file as they are. `nearTerm` is null when no
// proximity condition applies.
struct PatternTexts {
  std::string_view search;
  std::string_view replacement;
  const std::string* nearTerm = nullptr;
  bool ignoreCase = true;
  bool typed = true;
};

// The message that refuses a run whose search, replacement or proximity term cannot be used,
// naming PCRE2's reason and the 1-based character where it lies; empty when all can. Every
// encoding a file may have is tried, so a run that passes fails no file for its pattern's sake.
[[nodiscard]] std::string PatternProblem(const PatternTexts& texts);

// Compiled patterns by text and settings. Safe to use from several threads at once.
class PatternCache {
 public:
  // The pattern `text` compiled for `settings`; null, with `error` set, when it is none.
  std::shared_ptr<const RegexPattern> Get(std::string_view text, const PatternSettings& settings,
                                          PatternError& error);

 private:
  using Key = std::tuple<std::string, bool, TextEncoding, bool>;
  std::mutex mutex_;
  std::map<Key, std::shared_ptr<const RegexPattern>> compiled_;
};

// The failure of the file at `path` that a pattern gave up on, in the program's words.
FileStatus PatternGaveUpStatus(PatternFailure failure, const std::string& path);

}  // namespace tagfeger
