// Unicode simple case folding and case mapping per code point, for matching that ignores
// letter case and for replacements that change it.
#pragma once

#include <vector>

namespace tagfeger {

// The simple case folding of one code point (Unicode's C and S mappings): 'A' -> 'a',
// U+212A KELVIN SIGN -> 'k', U+1E9E -> U+00DF. Code points above U+10FFFF come back unchanged.
char32_t SimpleCaseFold(char32_t c);

// Every code point whose simple case folding equals that of c, c included, in ascending
// order: for 'k' that is 'K', 'k' and U+212A.
std::vector<char32_t> CaseFoldOrbit(char32_t c);

// The simple upper-case and lower-case mappings of one code point (one code point each, so
// U+00DF stays U+00DF in capitals). Code points above U+10FFFF come back unchanged.
char32_t SimpleUpperCase(char32_t c);
char32_t SimpleLowerCase(char32_t c);

}  // namespace tagfeger
