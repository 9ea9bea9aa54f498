// A file's bytes as the window shows them in a line: decoded, with tabs and line breaks marked.
#pragma once

#include <QString>
#include <string_view>

#include "engine/replace.h"

namespace tagfeger {

// `bytes` of a file in `encoding` (invalid UTF-8 shows as replacement characters), with each
// tab as its mark and blanks up to kTabWidth, each CR as its control picture and each LF as a
// pilcrow (ui/whitespace_marks.h), so that every byte of a line, its break included, is seen.
[[nodiscard]] QString ShownBytes(std::string_view bytes, TextEncoding encoding);

}  // namespace tagfeger
