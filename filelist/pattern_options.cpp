// The pattern limits of the options file.
#include "filelist/pattern_options.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "filelist/ini_reader.h"

namespace tagfeger {
namespace {

// The whole number above 0 and at most `most` that `text` holds (blanks around it allowed),
// or `fallback`.
std::uint32_t Positive(const std::string& text, std::uint32_t most, std::uint32_t fallback) {
  const std::size_t first = text.find_first_not_of(" \t");
  const std::size_t last = text.find_last_not_of(" \t");
  // Empty or all-blank text, including the "" that a missing key returns, gives the fallback.
  if (first == std::string::npos) return fallback;
  std::uint64_t value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars reads no sign, and it reports out of range beyond 64 bits. stop != end rejects
  // trailing text such as "12x" or "1 2".
  const auto [stop, error] = std::from_chars(begin, end, value);
  // For example, " 500 " gives 500, while "0" gives the fallback, and so does 5000000000 for the
  // step limits.
  if (error != std::errc() || stop != end || value == 0 || value > most) return fallback;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

PatternLimits PatternLimitsSetting(std::string_view optionsFile) {
  // Four billion still fits in std::uint32_t, whose maximum is about 4.29 billion.
  constexpr std::uint32_t kMostSteps = 4'000'000'000U;
  constexpr std::uint32_t kMostSeconds = 24 * 60 * 60;
  PatternLimits limits;
  limits.matchLimit = Positive(ReadIniString("Patterns", "MatchLimit", "", optionsFile), kMostSteps,
                               limits.matchLimit);
  limits.depthLimit = Positive(ReadIniString("Patterns", "DepthLimit", "", optionsFile), kMostSteps,
                               limits.depthLimit);
  // duration_cast truncates the default budget to whole seconds. When the key is missing, that
  // truncated value becomes the budget.
  const auto defaultSeconds = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(limits.fileBudget).count());
  limits.fileBudget = std::chrono::seconds(Positive(
      ReadIniString("Patterns", "SecondsPerFile", "", optionsFile), kMostSeconds, defaultSeconds));
  return limits;
}

}  // namespace tagfeger
