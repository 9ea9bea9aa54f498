// How a run writes files, from the options file's section "Write".
#pragma once

#include <string_view>

namespace tagfeger {

// True when optionsFile (the program's, ExtensionFilter::OptionsFile) says "Sync=file" in its
// section "Write", letter case ignored: each new file is flushed to the disk before it takes
// the old one's place. Anything else, no such key, or no options file (empty): the run flushes
// once at its end. Read afresh at each call, so an edit of the options file counts from the
// next run on.
[[nodiscard]] bool SyncEachFileSetting(std::string_view optionsFile);

}  // namespace tagfeger
