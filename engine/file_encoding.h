// Which encoding a file's bytes are in, and the window's texts encoded for such a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/replace.h"

namespace tagfeger {

// A byte order mark, or bytes that are valid UTF-8 and not all ASCII: UTF-8. Bytes that are
// not valid UTF-8: Windows-1252. All ASCII: the charset a meta tag in the first 1024 bytes
// declares (a Latin-1 or Windows-1252 name gives Windows-1252), else UTF-8.
TextEncoding DetectEncoding(std::string_view bytes);

// `utf8` in the given encoding; nothing when Windows-1252 has no byte for one of its
// characters (or the text is not valid UTF-8 to begin with).
std::optional<std::string> EncodeText(std::string_view utf8, TextEncoding encoding);

// The encoding's name as shown in messages.
std::string_view EncodingName(TextEncoding encoding);

}  // namespace tagfeger
