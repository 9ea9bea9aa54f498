// Reading a pattern's replacement and writing it for each match.
#include "engine/regex_replacement.h"

#include "util/unicode_case.h"
#include "util/utf8.h"
#include "util/windows1252.h"

namespace tagfeger {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends one character, starting at `at` of `text`, changed as `change` says; returns its size.
std::size_t AppendCharacter(std::string_view text, std::size_t at, TextEncoding encoding,
                            CaseChange change, std::string& out) {
  // With no change the character is copied whole: in UTF-8 the decoded unit's size is used, so a
  // multi-byte character is never split, and in Windows-1252 each character is one byte.
  if (change == CaseChange::None) {
    const std::size_t size =
        encoding == TextEncoding::Utf8 ? utf8::DecodeUnit(text, at).size : std::size_t{1};
    out.append(text.substr(at, size));
    return size;
  }
  if (encoding == TextEncoding::Windows1252) {
    const auto byte = static_cast<unsigned char>(text[at]);
    out.push_back(static_cast<char>(change == CaseChange::Upper ? Windows1252Upper(byte)
                                                                : Windows1252Lower(byte)));
    return 1;
  }
  const utf8::Unit unit = utf8::DecodeUnit(text, at);
  // A byte that does not decode as UTF-8 is written unchanged rather than case-mapped.
  if (utf8::IsInvalid(unit)) {
    out.push_back(text[at]);
  } else {
    // Simple case mapping turns one code point into exactly one, so the result has one character
    // for each character read.
    utf8::AppendUtf8(out, change == CaseChange::Upper ? SimpleUpperCase(unit.value)
                                                      : SimpleLowerCase(unit.value));
  }
  return unit.size;
}

}  // namespace

void AppendWithCase(std::string_view text, TextEncoding encoding, CaseChange all, CaseChange first,
                    std::string& out) {
  // Nothing to change: the bytes are appended as they are, without decoding.
  if (all == CaseChange::None && first == CaseChange::None) {
    out.append(text);
    return;
  }
  std::size_t at = 0;
  // `first` replaces `all` for the first character only. For example, all = Lower and first =
  // Upper turn "hELLO" into "Hello".
  if (first != CaseChange::None && !text.empty()) {
    at = AppendCharacter(text, 0, encoding, first, out);
  }
  if (all == CaseChange::None) {
    out.append(text.substr(at));
    return;
  }
  while (at < text.size()) at += AppendCharacter(text, at, encoding, all, out);
}

std::optional<ReplacementTemplate> ReplacementTemplate::Parse(std::string_view text,
                                                              const RegexPattern& pattern,
                                                              PatternError& error) {
  ReplacementTemplate result;
  auto addText = [&result](std::string_view bytes) {
    if (result.pieces_.empty() || result.pieces_.back().kind != Kind::Text) {
      result.pieces_.push_back({Kind::Text, {}, 0});
    }
    result.pieces_.back().text += bytes;
  };
  // `typed`: the reference as written, for the message.
  auto addGroup = [&](std::uint32_t group, std::size_t at, std::string_view typed) {
    // Group 0 is the whole match, so only numbers above GroupCount are refused. With two groups,
    // "$3" fails with the offset of its "$".
    if (group > pattern.GroupCount()) {
      error = {"reference to non-existent group " + std::string(typed), at};
      return false;
    }
    result.pieces_.push_back({Kind::Group, {}, group});
    return true;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '$' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '$') {
        addText("$");
        i += 2;
        continue;
      }
      if (IsDigit(next)) {
        // At most two digits are read: "$123" is group 12 followed by a literal "3".
        std::uint32_t group = static_cast<std::uint32_t>(next - '0');
        std::size_t end = i + 2;
        if (end < text.size() && IsDigit(text[end])) {
          group = group * 10 + static_cast<std::uint32_t>(text[end] - '0');
          ++end;
        }
        if (!addGroup(group, i, text.substr(i, end - i))) return std::nullopt;
        i = end;
        continue;
      }
      if (next == '{') {
        const std::size_t close = text.find('}', i + 2);
        // "${}" and a "${" with no closing brace are not references; their "$" falls through and
        // is copied as text.
        if (close != std::string_view::npos && close > i + 2) {
          const std::string_view name = text.substr(i + 2, close - i - 2);
          std::optional<std::uint32_t> group;
          if (name.find_first_not_of("0123456789") == std::string_view::npos) {
            // A numeric name of more than nine digits could overflow the 32-bit group number, so
            // it is given a number past the last group and addGroup reports it.
            group = name.size() <= 9 ? static_cast<std::uint32_t>(std::stoul(std::string(name)))
                                     : pattern.GroupCount() + 1;
          } else {
            group = pattern.GroupNumber(name);
            if (!group) {
              error = {"reference to non-existent group ${" + std::string(name) + "}", i};
              return std::nullopt;
            }
          }
          if (!addGroup(*group, i, text.substr(i, close + 1 - i))) return std::nullopt;
          i = close + 1;
          continue;
        }
      }
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      Kind kind = Kind::Text;
      switch (next) {
        case 'U':
          kind = Kind::Upper;
          break;
        case 'L':
          kind = Kind::Lower;
          break;
        case 'u':
          kind = Kind::UpperNext;
          break;
        case 'l':
          kind = Kind::LowerNext;
          break;
        case 'E':
          kind = Kind::End;
          break;
        case '\\':
          addText("\\");
          i += 2;
          continue;
        default:
          break;
      }
      // Only the five case directives reach here; any other escape falls through and its backslash
      // is copied.
      if (kind != Kind::Text) {
        result.pieces_.push_back({kind, {}, 0});
        i += 2;
        continue;
      }
    }
    // Literal fallback, one byte at a time. This covers a "$" or backslash at the very end, and a
    // multi-byte character is rebuilt byte by byte within the same Text piece.
    addText(text.substr(i, 1));
    ++i;
  }
  return result;
}

bool ReplacementTemplate::IsFixed() const {
  for (const Piece& piece : pieces_) {
    if (piece.kind != Kind::Text) return false;
  }
  return true;
}

void ReplacementTemplate::Expand(std::string_view subject, const RegexMatcher& matcher,
                                 TextEncoding encoding, std::string& out) const {
  // `all` lasts until "\E" or the end. `next` lasts until something non-empty is written.
  CaseChange all = CaseChange::None;
  CaseChange next = CaseChange::None;
  auto write = [&](std::string_view bytes) {
    if (bytes.empty()) return;
    AppendWithCase(bytes, encoding, all, next, out);
    next = CaseChange::None;
  };
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Kind::Text:
        write(piece.text);
        break;
      case Kind::Group:
        if (const auto bounds = matcher.Group(piece.group)) {
          write(subject.substr(bounds->first, bounds->second - bounds->first));
        }
        break;
      case Kind::Upper:
        all = CaseChange::Upper;
        break;
      case Kind::Lower:
        all = CaseChange::Lower;
        break;
      case Kind::UpperNext:
        next = CaseChange::Upper;
        break;
      case Kind::LowerNext:
        next = CaseChange::Lower;
        break;
      case Kind::End:
        all = CaseChange::None;
        break;
    }
  }
}

}  // namespace tagfeger
