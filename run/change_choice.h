// The replacements of a previewed file that the user left out, and the file's new content
// built with only the others.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/replace.h"
#include "run/file_replace.h"

namespace tagfeger {

// What the preview decided for one file: which of its replacements stay out. It holds for the
// file only while that is still the file previewed (same identity) and its transformation
// again makes `replacements` replacements; otherwise a run does the file whole.
struct ChangeChoice {
  FileIdentity identity;             // the file as the preview read it
  std::size_t replacements = 0;      // the preview's number of replacements in it
  std::vector<std::size_t> leftOut;  // 0-based indices into its replacements, ascending
};

// The choices of a run, by the path of the row as the list holds it.
using ChangeChoices = std::unordered_map<std::string, ChangeChoice>;

// `before` with only the replacements of `spans` (which made `after` of it) that `leftOut` does
// not name: each kept one takes its new bytes from `after`, each left out keeps its old bytes.
// `leftOut` is ascending; indices past the end of `spans` are ignored. `out` receives the new
// content and `kept` the kept replacements with their places in it (both cleared first).
void ApplyChosenReplacements(std::string_view before, std::string_view after,
                             std::span<const ReplacedSpan> spans,
                             std::span<const std::size_t> leftOut, std::string& out,
                             std::vector<ReplacedSpan>& kept);

}  // namespace tagfeger
