// Case folding and display form of native path bytes.
#include "filelist/path_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "util/unicode_case.h"

namespace tagfeger {
namespace {

struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: the byte at the position starts no valid sequence
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
  } else {
    return {};
  }
  if (text.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0u) != 0x80u) return {};
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  return {codePoint, length};
}

void AppendUtf8(char32_t c, std::string& out) {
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

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Windows1252ToUnicode(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  const char16_t mapped = kWindows1252High[byte - 0x80];
  return mapped != 0 ? mapped : char32_t{0xFFFD};
}

}  // namespace

void AppendFoldedPath(std::string_view path, std::string& out) {
  std::size_t at = 0;
  while (at < path.size()) {
    const char byte = path[at];
    if (static_cast<unsigned char>(byte) < 0x80) {
      // Most paths are ASCII; simple case folding of ASCII is plain lower-casing.
      out.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
      ++at;
      continue;
    }
    const Decoded decoded = DecodeAt(path, at);
    if (decoded.length == 0) {
      out.push_back(byte);
      ++at;
      continue;
    }
    AppendUtf8(SimpleCaseFold(decoded.codePoint), out);
    at += decoded.length;
  }
}

std::string FoldPathCase(std::string_view path) {
  std::string folded;
  folded.reserve(path.size());
  AppendFoldedPath(path, folded);
  return folded;
}

std::size_t Utf8PrefixBytes(std::string_view text, std::size_t chars) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < chars && at < text.size(); ++count) {
    at += std::max<std::size_t>(DecodeAt(text, at).length, 1);
  }
  return at;
}

std::string DisplayPath(std::string_view path) {
  std::string shown;
  shown.reserve(path.size());
  std::size_t at = 0;
  while (at < path.size()) {
    const Decoded decoded = DecodeAt(path, at);
    if (decoded.length == 0) {
      AppendUtf8(Windows1252ToUnicode(static_cast<unsigned char>(path[at])), shown);
      ++at;
    } else {
      shown.append(path.substr(at, decoded.length));
      at += decoded.length;
    }
  }
  return shown;
}

}  // namespace tagfeger
