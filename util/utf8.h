// Decoding of UTF-8 into units: a valid sequence is one unit, every other byte a unit of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tagfeger::utf8 {

// Value of a unit made of one byte that is not part of a valid sequence. Above every code
// point, so such a byte matches only itself.
constexpr char32_t kInvalidBase = 0x110000;

struct Unit {
  char32_t value;     // the code point, or kInvalidBase + byte
  std::uint8_t size;  // bytes the unit covers, 1 to 4
};

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the unit that starts at p (p < end). Shortest forms only; surrogates and values
// above U+10FFFF are invalid.
inline Unit DecodeUnit(const unsigned char* p, const unsigned char* end) {
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return {b0, 1};
  const std::ptrdiff_t avail = end - p;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (avail >= 2 && IsContinuation(p[1])) return {char32_t((b0 & 0x1F) << 6 | (p[1] & 0x3F)), 2};
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (avail >= 3 && IsContinuation(p[1]) && IsContinuation(p[2])) {
      const char32_t c = char32_t((b0 & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) return {c, 3};
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (avail >= 4 && IsContinuation(p[1]) && IsContinuation(p[2]) && IsContinuation(p[3])) {
      const char32_t c =
          char32_t((b0 & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F));
      if (c >= 0x10000 && c <= 0x10FFFF) return {c, 4};
    }
  }
  return {kInvalidBase + b0, 1};
}

inline Unit DecodeUnit(std::string_view text, std::size_t pos) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  return DecodeUnit(begin + pos, begin + text.size());
}

inline bool IsInvalid(const Unit& unit) { return unit.value >= kInvalidBase; }

// The unit's value after Unicode simple case folding (invalid bytes stay as they are). ASCII,
// the common case, is folded here without a table look-up.
template <class FoldFn>
inline char32_t FoldedValue(const Unit& unit, FoldFn fold) {
  if (unit.value < 0x80) {
    return unit.value >= 'A' && unit.value <= 'Z' ? unit.value + 32 : unit.value;
  }
  return unit.value >= kInvalidBase ? unit.value : fold(unit.value);
}

// Whether position i of [begin, end) lies inside a valid sequence that starts before it.
inline bool InsideSequence(const unsigned char* begin, const unsigned char* end, std::size_t i) {
  if (!IsContinuation(begin[i])) return false;
  for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
    const unsigned char* lead = begin + i - back;
    if (IsContinuation(*lead)) continue;
    return DecodeUnit(lead, end).size > back;
  }
  return false;
}

// Appends the UTF-8 form of code point c to out.
template <class String>
void AppendUtf8(String& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace tagfeger::utf8
