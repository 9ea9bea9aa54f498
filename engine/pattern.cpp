// Chooses the cheapest exact way to compare a search text and prepares it.
#include "engine/pattern.h"

#include <algorithm>

#include "util/unicode_case.h"
#include "util/utf8.h"

namespace tagfeger {
namespace {

FoldTable MakeIdentity() {
  FoldTable t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
  return t;
}

FoldTable MakeAscii() {
  FoldTable t = MakeIdentity();
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<std::uint8_t>(c + 32);
  return t;
}

FoldTable MakeWindows1252() {
  FoldTable t = MakeAscii();
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) t[c] = static_cast<std::uint8_t>(c + 32);  // 0xD7 is the multiplication sign
  }
  t[0x8A] = 0x9A;  // S with caron
  t[0x8C] = 0x9C;  // ligature OE
  t[0x8E] = 0x9E;  // Z with caron
  t[0x9F] = 0xFF;  // Y with diaeresis
  return t;
}

// True when byte-wise ASCII folding finds exactly the matches that Unicode folding finds:
// every unit is valid, and its case partners are itself or ASCII letters of one byte.
bool AsciiFoldSuffices(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    if (unit.value >= utf8::kInvalidBase) return false;
    const std::vector<char32_t> orbit = CaseFoldOrbit(unit.value);
    if (orbit.size() > 1) {
      const bool asciiPair = orbit.size() == 2 && orbit[0] < 0x80 && orbit[1] < 0x80;
      if (!asciiPair) return false;
    }
    p += unit.size;
  }
  return true;
}

// Adds the fixed bytes of one unit whose case partners are `members`; false when the partners
// differ in size, so that nothing after this unit stands at a fixed offset.
bool AddFixedBytes(const std::vector<std::string>& members, std::size_t& offset,
                   UnitPattern& pattern) {
  const std::size_t size = members.front().size();
  for (const std::string& member : members) {
    if (member.size() != size) return false;
  }
  for (std::size_t k = 0; k < size; ++k) {
    std::vector<std::uint8_t> values;
    for (const std::string& member : members) {
      const auto b = static_cast<std::uint8_t>(member[k]);
      if (std::find(values.begin(), values.end(), b) == values.end()) values.push_back(b);
    }
    if (values.size() <= 2)
      pattern.fixedBytes.push_back({offset + k, values.front(), values.back()});
  }
  offset += size;
  return true;
}

UnitPattern MakeUnitPattern(std::string_view text) {
  UnitPattern pattern;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  bool first = true;
  bool fixed = true;
  std::size_t fixedOffset = 0;
  while (p < end) {
    const utf8::Unit unit = utf8::DecodeUnit(p, end);
    if (unit.value >= utf8::kInvalidBase) {
      pattern.units.push_back(unit.value);
      pattern.maxByteLength += 1;
      if (first) pattern.firstBytes.push_back(*p);
      if (fixed)
        fixed = AddFixedBytes({std::string(1, static_cast<char>(*p))}, fixedOffset, pattern);
    } else {
      pattern.units.push_back(SimpleCaseFold(unit.value));
      std::vector<std::string> members;
      std::size_t longest = 0;
      for (char32_t member : CaseFoldOrbit(unit.value)) {
        std::string encoded;
        utf8::AppendUtf8(encoded, member);
        longest = std::max(longest, encoded.size());
        if (first) pattern.firstBytes.push_back(static_cast<std::uint8_t>(encoded[0]));
        members.push_back(std::move(encoded));
      }
      pattern.maxByteLength += longest;
      if (fixed) fixed = AddFixedBytes(members, fixedOffset, pattern);
    }
    first = false;
    p += unit.size;
  }
  std::sort(pattern.firstBytes.begin(), pattern.firstBytes.end());
  pattern.firstBytes.erase(std::unique(pattern.firstBytes.begin(), pattern.firstBytes.end()),
                           pattern.firstBytes.end());
  return pattern;
}

}  // namespace

const FoldTable& IdentityFold() {
  static const FoldTable table = MakeIdentity();
  return table;
}

const FoldTable& AsciiFold() {
  static const FoldTable table = MakeAscii();
  return table;
}

const FoldTable& Windows1252Fold() {
  static const FoldTable table = MakeWindows1252();
  return table;
}

Pattern PreparePattern(std::string_view text, const Comparison& comparison) {
  Pattern pattern;
  pattern.byteLength = text.size();
  if (comparison.ignoreCase && comparison.encoding == TextEncoding::Utf8 &&
      !AsciiFoldSuffices(text)) {
    pattern.usesUnits = true;
    pattern.units = MakeUnitPattern(text);
    return pattern;
  }
  const FoldTable* fold = &IdentityFold();
  if (comparison.ignoreCase) {
    fold = comparison.encoding == TextEncoding::Utf8 ? &AsciiFold() : &Windows1252Fold();
  }
  pattern.bytes.fold = fold;
  pattern.bytes.folded.resize(text.size());
  std::transform(text.begin(), text.end(), pattern.bytes.folded.begin(), [fold](char c) {
    return static_cast<char>((*fold)[static_cast<unsigned char>(c)]);
  });
  return pattern;
}

}  // namespace tagfeger
