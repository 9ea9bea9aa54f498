// What a search pattern may spend on a file, from the options file's section "Patterns".
#pragma once

#include <string_view>

#include "engine/regex_pattern.h"

namespace tagfeger {

// The limits in `optionsFile` (the program's, ExtensionFilter::OptionsFile), section
// "Patterns": "MatchLimit" (backtracking steps of one attempt at one position), "DepthLimit"
// (nested backtracking of one attempt) and "SecondsPerFile" (all attempts in one file). A key
// that is missing, not a whole number above 0, or too large keeps its default. Read afresh at
// each call, so an edit counts from the next run on.
[[nodiscard]] PatternLimits PatternLimitsSetting(std::string_view optionsFile);

}  // namespace tagfeger
