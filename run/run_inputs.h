// The seams through which the replace run reads its input: the ticked rows and the settings.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/replace.h"
#include "run/pair_list.h"

namespace tagfeger {

// The candidate list as the run reads it. Rows are addressed by position 1..RowCount(); a
// position outside reads as an empty, unchecked row. Paths are native bytes.
class RunRows {
 public:
  virtual ~RunRows() = default;
  [[nodiscard]] virtual std::int64_t RowCount() const = 0;
  [[nodiscard]] virtual std::string RowPath(std::int64_t position) const = 0;
  [[nodiscard]] virtual bool RowChecked(std::int64_t position) const = 0;
};

// What the user set for a run, as it stands at the moment it is read. The texts are UTF-8,
// exactly as typed.
struct RunSettings {
  std::string searchText;
  std::string replaceText;
  std::string nearTermText;
  bool sameCase = false;
  bool nearTicked = false;
  bool nearEnabled = true;
  std::int32_t nearRadius = 0;  // characters
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  // Whole words only ("Ganze Wörter"): read again for every file, as the mode is.
  bool wholeWords = false;
  // Keep-case ("Groß-/Kleinschreibung erhalten"): each replacement takes the case form of its
  // occurrence; it goes with ignoring case only (sameCase false). Read again for every file.
  bool keepCase = false;
  // The search text, the replacement and the proximity term are a pattern (a regular
  // expression), its replacement and a pattern; read once at the start, as the texts are.
  bool pattern = false;
  // The ticked rows of the list of pairs, in order; when there are any, the run replaces them
  // (each with its own pattern flag) instead of the search text and replacement above.
  std::vector<ReplacePair> pairs{};

  // Whether the run searches with a pattern: the search text, or a row of the list in use.
  [[nodiscard]] bool UsesPatterns() const {
    return pairs.empty() ? pattern
                         : std::any_of(pairs.begin(), pairs.end(),
                                       [](const ReplacePair& pair) { return pair.pattern; });
  }
};

// Gives the settings as they are now. The run reads them once at its start and reads the mode,
// the radius and the proximity term again for every file, as the window may change them
// meanwhile.
class RunSettingsSource {
 public:
  virtual ~RunSettingsSource() = default;
  [[nodiscard]] virtual RunSettings CurrentRunSettings() const = 0;
};

}  // namespace tagfeger
