// Word characters by Qt's Unicode character categories.
#include "util/word_character.h"

#include <QChar>
#include <array>

#include "util/windows1252.h"

namespace tagfeger {

bool IsWordCharacter(char32_t c) {
  // ASCII is settled without a category look-up: only Latin letters, digits and "_" count.
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  // This also turns the utf8.h invalid-byte units, from 0x110000 up, into separators.
  if (c > 0x10FFFF) return false;
  switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
      return true;
    default:
      return false;
  }
}

bool IsWindows1252WordByte(unsigned char byte) {
  // The table is built once, on the first call, for all 256 bytes.
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) {
      // For example, 0xE9 (é) gives true, and 0xD7 (×) gives false as a math symbol.
      t[b] = IsWordCharacter(Windows1252ToUnicode(static_cast<unsigned char>(b)));
    }
    return t;
  }();
  return table[byte];
}

}  // namespace tagfeger
