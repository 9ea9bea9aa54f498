// Which characters make up words, for matching whole words only.
#pragma once

namespace tagfeger {

// True for the characters a word is made of: letters of any script, decimal digits, "_",
// and the combining marks that belong to the letter before them (a decomposed "é" is "e"
// and U+0301). Everything else, punctuation, blanks, symbols and code points above
// U+10FFFF, separates words.
bool IsWordCharacter(char32_t c);

// IsWordCharacter of the character a Windows-1252 byte stands for (the five unassigned bytes
// separate words).
bool IsWindows1252WordByte(unsigned char byte);

}  // namespace tagfeger
