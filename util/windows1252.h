// The Windows-1252 code page: its bytes as Unicode code points and back.
#pragma once

#include <optional>

namespace tagfeger {

// The code point of a Windows-1252 byte; U+FFFD for the five bytes the code page leaves free.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or nothing when the code page has none.
std::optional<char> UnicodeToWindows1252(char32_t c);

}  // namespace tagfeger
