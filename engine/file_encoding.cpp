// Encoding detection and Windows-1252 encoding of UTF-8 texts.
#include "engine/file_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "util/utf8.h"
#include "util/windows1252.h"

namespace tagfeger {
namespace {

// The first byte from p on that is not ASCII, or end. Plain ASCII, most of any markup, is
// passed 32 bytes at a time.
const unsigned char* SkipAscii(const unsigned char* p, const unsigned char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto word = [](const unsigned char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  while (p < end) {
    // Four words in registers (an array of them went through the stack, and that was most of
    // the time a page's detection took).
    if (end - p >= 32 && ((word(p) | word(p + 8) | word(p + 16) | word(p + 24)) & kHighBits) == 0) {
      p += 32;
      continue;
    }
    if (*p >= 0x80) return p;
    ++p;
  }
  return end;
}

bool ValidUtf8(std::string_view bytes, bool& allAscii) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  allAscii = true;
  while ((p = SkipAscii(p, end)) < end) {
    allAscii = false;
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    if (unit.value >= utf8::kInvalidBase) return false;
    p += unit.size;
  }
  return true;
}

// The non-ASCII content of a document: valid multi-byte UTF-8 sequences, and bytes that are
// part of none.
struct NonAsciiCounts {
  std::size_t sequences = 0;
  std::size_t strayBytes = 0;
};

NonAsciiCounts CountNonAscii(std::string_view bytes) {
  NonAsciiCounts counts;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while ((p = SkipAscii(p, end)) < end) {
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    if (utf8::IsInvalid(unit)) {
      ++counts.strayBytes;
    } else {
      ++counts.sequences;
    }
    p += unit.size;
  }
  return counts;
}

// The charset named by a meta tag ("charset=NAME" inside a tag), lower case, or empty.
std::string DeclaredCharset(std::string_view head) {
  // ASCII letters only, inline: std::tolower asks the locale for every byte, and would leave
  // the other bytes as they are anyway.
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  for (std::size_t at = lower.find("<meta"); at != std::string::npos;
       at = lower.find("<meta", at + 1)) {
    const std::size_t close = lower.find('>', at);
    const std::string_view tag = std::string_view(lower).substr(
        at, close == std::string::npos ? std::string::npos : close - at);
    const std::size_t key = tag.find("charset=");
    if (key == std::string_view::npos) continue;
    std::size_t begin = key + 8;
    while (begin < tag.size() && (tag[begin] == '"' || tag[begin] == '\'' || tag[begin] == ' '))
      ++begin;
    std::size_t end = begin;
    while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) ||
                                tag[end] == '-' || tag[end] == '_'))
      ++end;
    return std::string(tag.substr(begin, end - begin));
  }
  return {};
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TextEncoding::Utf8;
  const std::string charset = DeclaredCharset(bytes.substr(0, 1024));
  if (charset == "utf-8" || charset == "utf8") return TextEncoding::Utf8;
  // A page saved as UTF-8 often holds a stray byte or two pasted from a Latin-1 source; taking
  // the whole page for Windows-1252 then would garble every umlaut it writes.
  const NonAsciiCounts counts = CountNonAscii(bytes);
  if (counts.strayBytes > 0 || counts.sequences > 0) {
    return counts.sequences > counts.strayBytes ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }
  static constexpr std::string_view kLatin1Names[] = {
      "iso-8859-1", "iso8859-1", "iso_8859-1",   "latin1", "latin-1",
      "l1",         "cp819",     "windows-1252", "cp1252", "x-cp1252"};
  for (std::string_view name : kLatin1Names) {
    if (charset == name) return TextEncoding::Windows1252;
  }
  return TextEncoding::Utf8;
}

bool IsValidUtf8(std::string_view bytes) {
  bool allAscii = true;
  return ValidUtf8(bytes, allAscii);
}

std::optional<std::string> EncodeText(std::string_view utf8Text, TextEncoding encoding) {
  bool allAscii = true;
  if (!ValidUtf8(utf8Text, allAscii)) return std::nullopt;
  if (encoding == TextEncoding::Utf8 || allAscii) return std::string(utf8Text);
  std::string out;
  out.reserve(utf8Text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8Text.data());
  const auto* end = p + utf8Text.size();
  while (p < end) {
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    const std::optional<char> byte = UnicodeToWindows1252(unit.value);
    if (!byte) return std::nullopt;
    out.push_back(*byte);
    p += unit.size;
  }
  return out;
}

std::string_view EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

}  // namespace tagfeger
