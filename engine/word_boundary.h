// Whether an occurrence stands as a whole word: no word character right before or after it.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/replace.h"

namespace tagfeger {

// True when neither the character that holds byte `pos - 1` of `doc` nor the one that holds
// byte `pos + length` is a word character (IsWordCharacter); the start and the end of `doc`
// count as separators. (An occurrence of a search text cut inside a character begins or ends
// inside one, and that character is its neighbour.) Characters are read in `encoding`: Windows-1252
// one byte each; in UTF-8 one valid sequence each, and a byte outside any valid sequence (a stray
// byte from another encoding) by what it means in Windows-1252, the likeliest source of such bytes.
// Requires pos + length <= doc.size().
bool StandsAsWholeWord(std::string_view doc, std::size_t pos, std::size_t length,
                       TextEncoding encoding);

// The whole-words setting of one comparison, for the replacement loops.
struct WordRule {
  bool wholeWords = false;
  TextEncoding encoding = TextEncoding::Utf8;

  static WordRule Of(const Comparison& comparison) {
    return {comparison.wholeWords, comparison.encoding};
  }
  // Whether the occurrence [pos, pos + length) of `doc` may be replaced.
  [[nodiscard]] bool Accepts(std::string_view doc, std::size_t pos, std::size_t length) const {
    return !wholeWords || StandsAsWholeWord(doc, pos, length, encoding);
  }
};

}  // namespace tagfeger
