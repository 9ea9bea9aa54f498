// Small stateless text helpers: path separator, choice, fields, escapes, placeholders, version.
#include "util/text_routines.h"

#include <cstddef>
#include <utility>

#include "util/unicode_case.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

using utf8::DecodeUnit;
using utf8::Unit;

// Bytes of text from pos that match pattern ignoring case, or 0 when they do not match.
std::size_t FoldedMatchLength(std::string_view text, std::size_t pos, std::string_view pattern) {
  std::size_t t = pos;
  std::size_t p = 0;
  while (p < pattern.size()) {
    if (t >= text.size()) return 0;
    const Unit fromText = DecodeUnit(text, t);
    const Unit fromPattern = DecodeUnit(pattern, p);
    if (SimpleCaseFold(fromText.value) != SimpleCaseFold(fromPattern.value)) return 0;
    t += fromText.size;
    p += fromPattern.size;
  }
  return t - pos;
}

// Start and length of the first separator at or after `from`; start is npos when none is left.
std::pair<std::size_t, std::size_t> FindSeparator(std::string_view text, std::size_t from,
                                                  std::string_view separator, bool ignoreCase) {
  if (!ignoreCase) return {text.find(separator, from), separator.size()};
  // Step by whole code points so that a match never starts inside a character.
  for (std::size_t pos = from; pos < text.size(); pos += DecodeUnit(text, pos).size) {
    if (const std::size_t length = FoldedMatchLength(text, pos, separator); length > 0) {
      return {pos, length};
    }
  }
  return {std::string_view::npos, 0};
}

void AppendReplacingAll(std::string& out, std::string_view text, std::string_view pattern,
                        std::string_view replacement) {
  std::size_t from = 0;
  for (std::size_t pos = text.find(pattern); pos != std::string_view::npos;
       pos = text.find(pattern, from)) {
    out.append(text, from, pos - from).append(replacement);
    from = pos + pattern.size();
  }
  out.append(text, from);
}

// Revision / 100 to the nearest whole number, an exact half to the even neighbour.
std::int32_t RoundedHundreds(std::int32_t revision) {
  std::int32_t hundreds = revision / 100;
  const std::int32_t rest = revision % 100;
  if (rest > 50 || (rest == 50 && hundreds % 2 != 0)) ++hundreds;
  return hundreds;
}

}  // namespace

std::string AddBackslash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != kPathSeparator) result += kPathSeparator;
  return result;
}

std::string IIfStr(std::string_view whenTrue, std::int16_t flag, std::string_view whenFalse) {
  return std::string(flag != 0 ? whenTrue : whenFalse);
}

std::string GetToken(std::string_view text, std::int32_t index, std::string_view separator,
                     std::int32_t compare) {
  if (index < 1) return {};
  if (separator.empty()) separator = " ";
  const bool ignoreCase = compare == 1;
  std::size_t start = 0;
  for (std::int32_t field = 1; field < index; ++field) {
    const auto [pos, length] = FindSeparator(text, start, separator, ignoreCase);
    if (pos == std::string_view::npos) return {};
    start = pos + length;
  }
  const std::size_t end = FindSeparator(text, start, separator, ignoreCase).first;
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string ExpandEscapes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool pending = false;
  // Byte by byte is enough: the escape letters are ASCII, and a multi-byte character after a
  // backslash is kept whole because its continuation bytes are appended as they come.
  for (const char c : text) {
    if (pending) {
      switch (c) {
        case 't':
        case 'T':
          result += '\t';
          break;
        case 'n':
        case 'N':
          result += '\r';
          break;
        case 'l':
        case 'L':
          result += '\n';
          break;
        case 'h':
        case 'H':
          result += '"';
          break;
        default:
          result += c;
      }
      pending = false;
    } else if (c == '\\') {
      pending = true;
    } else {
      result += c;
    }
  }
  return result;
}

std::string FillPlaceholders(std::string_view templateText, const PlaceholderValues& values) {
  std::string current(templateText);
  std::string next;
  for (std::size_t n = 1; n <= values.size(); ++n) {
    next.clear();
    AppendReplacingAll(next, current, "%" + std::to_string(n), values[n - 1]);
    current.swap(next);
  }
  return current;
}

std::string FormatText(std::string_view templateText, const PlaceholderValues& values) {
  return ExpandEscapes(FillPlaceholders(templateText, values));
}

std::string VersionText(std::int32_t flags) {
  return VersionText(flags, VersionNumbers{TAGFEGER_VERSION_MAJOR, TAGFEGER_VERSION_MINOR,
                                           TAGFEGER_VERSION_REVISION});
}

std::string VersionText(std::int32_t flags, const VersionNumbers& version) {
  std::string core = std::to_string(version.major) + "." + std::to_string(version.minor);
  if ((flags & 0x100) == 0) {
    core += "." + std::to_string(version.revision);
  } else if (version.revision >= 100) {
    // The letters run out at "z" (revision 2650); a later revision shows "?" rather than a
    // character that is not a letter.
    const std::int32_t letter = 96 + RoundedHundreds(version.revision);
    core += letter <= 'z' ? static_cast<char>(letter) : '?';
  }
  switch (flags & 0xFF) {
    case 0:
      return " (V" + core + ")";
    case 1:
      return core;
    case 2:
      return " [V" + core + "]";
    default:
      return {};
  }
}

}  // namespace tagfeger
