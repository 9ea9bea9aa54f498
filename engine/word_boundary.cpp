// Reads the characters on both sides of an occurrence, in the document's encoding.
#include "engine/word_boundary.h"

#include "util/utf8.h"
#include "util/word_character.h"

namespace tagfeger {
namespace {

// The UTF-8 character that ends just before `pos`: the valid sequence whose last byte stands
// at pos - 1, else that byte on its own. (A sequence that runs on past `pos` cannot end there;
// its bytes before `pos` are then taken as the character before.)
bool WordBeforeUtf8(const unsigned char* begin, const unsigned char* end, std::size_t pos) {
  const unsigned char last = begin[pos - 1];
  for (std::size_t back = 1; back <= 4 && back <= pos; ++back) {
    const unsigned char lead = begin[pos - back];
    if (utf8::IsContinuation(lead)) continue;
    const utf8::Unit unit = utf8::DecodeUnit(begin + pos - back, end);
    if (unit.size >= back && !utf8::IsInvalid(unit)) return IsWordCharacter(unit.value);
    break;
  }
  return IsWindows1252WordByte(last);
}

// The UTF-8 character that holds byte `at`: the valid sequence that starts there or runs on
// through it from before (an occurrence of a cut search text can end inside one), else that
// byte on its own.
bool WordAtUtf8(const unsigned char* begin, const unsigned char* end, std::size_t at) {
  for (std::size_t back = 0; back <= 3 && back <= at; ++back) {
    const unsigned char lead = begin[at - back];
    if (utf8::IsContinuation(lead)) continue;
    const utf8::Unit unit = utf8::DecodeUnit(begin + at - back, end);
    if (unit.size > back && !utf8::IsInvalid(unit)) return IsWordCharacter(unit.value);
    break;
  }
  return IsWindows1252WordByte(begin[at]);
}

}  // namespace

bool StandsAsWholeWord(std::string_view doc, std::size_t pos, std::size_t length,
                       TextEncoding encoding) {
  const auto* begin = reinterpret_cast<const unsigned char*>(doc.data());
  const auto* end = begin + doc.size();
  const std::size_t after = pos + length;
  if (encoding == TextEncoding::Windows1252) {
    return (pos == 0 || !IsWindows1252WordByte(begin[pos - 1])) &&
           (after == doc.size() || !IsWindows1252WordByte(begin[after]));
  }
  if (pos > 0) {
    const unsigned char last = begin[pos - 1];
    const bool word = last < 0x80 ? IsWordCharacter(last) : WordBeforeUtf8(begin, end, pos);
    if (word) return false;
  }
  return after == doc.size() || !WordAtUtf8(begin, end, after);
}

}  // namespace tagfeger
