// Handing a local file to the desktop's application for it, without a shell.
#pragma once

#include <string>

namespace tagfeger {

// Starts xdg-open, the desktop's opener, detached, with path (native bytes) as its one
// argument; a path starting with "-" is passed as "./-..." so that it cannot read as an
// option. Returns false when the opener could not be started (not installed); what the opener
// then does, and any message it shows, is the desktop's.
[[nodiscard]] bool OpenWithDesktop(const std::string& path);

}  // namespace tagfeger
