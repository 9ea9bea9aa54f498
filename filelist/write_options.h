// How a run writes files, from the options file's section "Write".
#pragma once

namespace tagfeger {

// True when the options file (OptionsFile(), see extension_filter.h) says "Sync=file" in its
// section "Write", letter case ignored: each new file is flushed to the disk before it takes
// the old one's place. Anything else, or no such key: the run flushes once at its end. Read
// afresh at each call, so an edit of the options file counts from the next run on.
[[nodiscard]] bool SyncEachFileSetting();

}  // namespace tagfeger
