// A slow, literal model of whole-word matching: the document decoded from its first byte,
// character by character, for the reference models of the replacement rules.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/replace.h"
#include "util/utf8.h"
#include "util/windows1252.h"
#include "util/word_character.h"

namespace tagfeger::reference {

// The document as characters in order, each with its bytes and whether it is a word
// character. A byte outside any valid UTF-8 sequence counts as its Windows-1252 character.
struct Character {
  std::size_t begin, end;
  bool word;
};

inline std::vector<Character> Characters(std::string_view doc, TextEncoding encoding) {
  std::vector<Character> chars;
  for (std::size_t i = 0; i < doc.size();) {
    const auto byte = static_cast<unsigned char>(doc[i]);
    utf8::Unit unit{Windows1252ToUnicode(byte), 1};
    if (encoding == TextEncoding::Utf8) {
      unit = utf8::DecodeUnit(doc, i);
      if (utf8::IsInvalid(unit)) unit.value = Windows1252ToUnicode(byte);
    }
    chars.push_back({i, i + unit.size, IsWordCharacter(unit.value)});
    i += unit.size;
  }
  return chars;
}

// Whether [pos, pos + length) has no word character right before or after it.
inline bool WholeWord(std::string_view doc, std::size_t pos, std::size_t length,
                      TextEncoding encoding) {
  for (const Character& c : Characters(doc, encoding)) {
    const bool before = pos > 0 && c.begin <= pos - 1 && pos - 1 < c.end;
    const bool after = c.begin <= pos + length && pos + length < c.end;
    if ((before || after) && c.word) return false;
  }
  return true;
}

// Whole words in one encoding, or every occurrence when `on` is false.
struct Words {
  bool on = false;
  TextEncoding encoding = TextEncoding::Utf8;
  bool Accept(std::string_view doc, std::size_t pos, std::size_t length) const {
    return !on || WholeWord(doc, pos, length, encoding);
  }
};

}  // namespace tagfeger::reference
