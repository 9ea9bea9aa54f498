// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
#include "util/windows1252.h"

#include <array>

#include "util/unicode_case.h"

namespace tagfeger {
namespace {

// Code points of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of each byte's case partner as `map` gives it, or the byte itself.
std::array<unsigned char, 256> CaseTable(char32_t (*map)(char32_t)) {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const char32_t c = Windows1252ToUnicode(byte);
    const std::optional<char> mapped = c == 0xFFFD ? std::nullopt : UnicodeToWindows1252(map(c));
    table[byte] = mapped ? static_cast<unsigned char>(*mapped) : byte;
  }
  return table;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char32_t mapped = kHigh[byte - 0x80];
  return mapped != 0 ? mapped : char32_t{0xFFFD};
}

std::optional<char> UnicodeToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

unsigned char Windows1252Upper(unsigned char byte) {
  static const std::array<unsigned char, 256> table = CaseTable(SimpleUpperCase);
  return table[byte];
}

unsigned char Windows1252Lower(unsigned char byte) {
  static const std::array<unsigned char, 256> table = CaseTable(SimpleLowerCase);
  return table[byte];
}

}  // namespace tagfeger
