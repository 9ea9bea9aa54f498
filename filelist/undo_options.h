// How many undo journals the program keeps, from the options file's section "Undo".
#pragma once

#include <string_view>

namespace tagfeger {

// The journals kept when the options file says nothing.
inline constexpr int kDefaultUndoRuns = 10;

// The number after "Runs=" in section "Undo" of optionsFile (ExtensionFilter::OptionsFile): how
// many of the last runs can be undone; 0 turns the journal off. No such key, no options file, or
// a value that is no whole number from 0 to 10000: kDefaultUndoRuns. Read afresh at each call.
[[nodiscard]] int UndoRunsSetting(std::string_view optionsFile);

}  // namespace tagfeger
