// The Windows-1252 code page: its bytes as Unicode code points and back.
#pragma once

#include <optional>

namespace tagfeger {

// The code point of a Windows-1252 byte; U+FFFD for the five bytes the code page leaves free.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or nothing when the code page has none.
std::optional<char> UnicodeToWindows1252(char32_t c);

// The byte of the same letter in capitals or in small letters, by Unicode's simple case
// mapping: 0xE4 (ä) <-> 0xC4 (Ä), 0x9A (š) <-> 0x8A (Š), 0xFF (ÿ) <-> 0x9F (Ÿ). The byte itself
// when it is no letter or its partner lies outside the code page (ß, µ).
unsigned char Windows1252Upper(unsigned char byte);
unsigned char Windows1252Lower(unsigned char byte);

}  // namespace tagfeger
