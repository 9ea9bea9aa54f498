// Which encoding a file's bytes are in, and the window's texts encoded for such a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/replace.h"

namespace tagfeger {

// A byte order mark, or a meta tag in the first 1024 bytes that declares UTF-8: UTF-8.
// Otherwise, when there are bytes above ASCII: UTF-8 when the valid multi-byte UTF-8 sequences
// outnumber the bytes that belong to none (those stray bytes then match only themselves and
// stay as they are), else Windows-1252. All ASCII: the declared charset (a Latin-1 or
// Windows-1252 name gives Windows-1252), else UTF-8.
TextEncoding DetectEncoding(std::string_view bytes);

// Whether `bytes` are valid UTF-8 (shortest forms, no surrogates, nothing above U+10FFFF).
[[nodiscard]] bool IsValidUtf8(std::string_view bytes);

// `utf8` in the given encoding; nothing when Windows-1252 has no byte for one of its
// characters (or the text is not valid UTF-8 to begin with).
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding);

// The encoding's name as shown in messages.
std::string_view EncodingName(TextEncoding encoding);

}  // namespace tagfeger
