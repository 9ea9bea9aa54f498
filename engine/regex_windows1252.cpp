// Patterns for Windows-1252 files: PCRE2's character tables for the code page, and the typed
// pattern written in its bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/regex_pattern.h"
#include "util/unicode_case.h"
#include "util/utf8.h"
#include "util/windows1252.h"
#include "util/word_character.h"

namespace tagfeger {
namespace {

// The layout PCRE2 documents for its tables (pcre2_maketables): lower-case map, flip-case map,
// ten class bitmaps of 32 bytes, then a type byte per character.
constexpr std::size_t kLowerOffset = 0;
constexpr std::size_t kFlipOffset = 256;
constexpr std::size_t kBitsOffset = 512;
constexpr std::size_t kTypesOffset = kBitsOffset + 320;
constexpr std::size_t kTablesLength = kTypesOffset + 256;
enum ClassBits : std::size_t {
  kSpaceBits = 0,
  kXdigitBits = 32,
  kDigitBits = 64,
  kUpperBits = 96,
  kLowerBits = 128,
  kWordBits = 160,
  kGraphBits = 192,
  kPrintBits = 224,
  kPunctBits = 256,
  kCntrlBits = 288
};
enum TypeBits : std::uint8_t {
  kTypeSpace = 0x01,
  kTypeLetter = 0x02,
  kTypeLowerLetter = 0x04,
  kTypeDigit = 0x08,
  kTypeWord = 0x10
};

// The byte of a code point's case partner in Windows-1252, or the byte itself.
unsigned char MappedByte(unsigned char byte, char32_t (*map)(char32_t)) {
  const char32_t c = Windows1252ToUnicode(byte);
  if (c == 0xFFFD) return byte;
  const std::optional<char> mapped = UnicodeToWindows1252(map(c));
  return mapped ? static_cast<unsigned char>(*mapped) : byte;
}

std::array<unsigned char, kTablesLength> BuildTables() {
  std::array<unsigned char, kTablesLength> t{};
  auto setBit = [&t](std::size_t bits, int c) {
    t[kBitsOffset + bits + static_cast<std::size_t>(c) / 8] |=
        static_cast<unsigned char>(1u << (c % 8));
  };
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code = Windows1252ToUnicode(byte);
    const bool assigned = code != 0xFFFD;
    const bool digit = c >= '0' && c <= '9';
    const bool word = IsWindows1252WordByte(byte);
    const bool letter = word && !digit && c != '_';
    const unsigned char lower = MappedByte(byte, SimpleLowerCase);
    const unsigned char upper = MappedByte(byte, SimpleUpperCase);
    const bool isUpper = letter && SimpleLowerCase(code) != code;
    const bool isLower = letter && !isUpper;
    const bool space = c == ' ' || (c >= 0x09 && c <= 0x0D);
    const bool cntrl = c < 0x20 || c == 0x7F;
    const bool graph = assigned && !cntrl && !space && c != 0xA0;
    t[kLowerOffset + byte] = lower;
    t[kFlipOffset + byte] = isUpper ? lower : upper;
    if (space) setBit(kSpaceBits, c);
    if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) setBit(kXdigitBits, c);
    if (digit) setBit(kDigitBits, c);
    if (isUpper) setBit(kUpperBits, c);
    if (isLower) setBit(kLowerBits, c);
    if (word) setBit(kWordBits, c);
    if (graph) setBit(kGraphBits, c);
    if (graph || c == ' ' || c == 0xA0) setBit(kPrintBits, c);
    if (graph && !word) setBit(kPunctBits, c);
    if (cntrl) setBit(kCntrlBits, c);
    std::uint8_t type = 0;
    if (space) type |= kTypeSpace;
    if (letter) type |= kTypeLetter;
    if (isLower) type |= kTypeLowerLetter;
    if (digit) type |= kTypeDigit;
    if (word) type |= kTypeWord;
    t[kTypesOffset + byte] = type;
  }
  return t;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char32_t HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<char32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<char32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<char32_t>(c - 'A' + 10);
  return 0;
}

// Writes the typed pattern in Windows-1252, keeping track of character classes and quotes, as
// the way to say "nothing" differs inside them.
class Converter {
 public:
  Converter(std::string_view typed, std::vector<std::size_t>* offsets)
      : typed_(typed), offsets_(offsets) {}

  bool Run() {
    while (at_ < typed_.size()) {
      if (!Step()) return false;
    }
    return true;
  }
  std::string& Result() { return out_; }

 private:
  static constexpr std::string_view kNothing = "(?:(*FAIL))";

  void Emit(std::string_view bytes, std::size_t from) {
    out_ += bytes;
    if (offsets_ != nullptr) offsets_->insert(offsets_->end(), bytes.size(), from);
  }

  // A character given by its code point, typed or written as "\x..": its byte, or nothing.
  void EmitCode(char32_t code, std::string_view asTyped, std::size_t from) {
    const std::optional<char> byte =
        code < 0x80 ? std::optional<char>(static_cast<char>(code)) : UnicodeToWindows1252(code);
    if (byte && code < 0x80) {
      Emit(asTyped, from);
    } else if (byte) {
      // As an escape, so that the byte means itself wherever it stands.
      const std::string escaped = HexByte(static_cast<unsigned char>(*byte));
      Emit(quoted_ ? std::string_view(&*byte, 1) : std::string_view(escaped), from);
      if (inClass_) ++classItems_;
    } else if (inClass_) {
      // Inside a class, quoted or not, a character the file cannot hold adds nothing to it.
    } else if (quoted_) {
      Emit("\\E", from);
      Emit(kNothing, from);
      Emit("\\Q", from);
    } else {
      Emit(kNothing, from);
    }
  }

  bool Step() {
    const std::size_t from = at_;
    const char c = typed_[at_];
    if (inClass_ && !quoted_ && Range(from)) return true;
    if (static_cast<unsigned char>(c) >= 0x80) {
      const utf8::Unit unit = utf8::DecodeUnit(typed_, at_);
      if (utf8::IsInvalid(unit)) return false;
      at_ += unit.size;
      EmitCode(unit.value, typed_.substr(from, unit.size), from);
      return true;
    }
    if (quoted_) {
      if (typed_.substr(at_, 2) == "\\E") {
        quoted_ = false;
        Emit("\\E", from);
        at_ += 2;
      } else {
        if (inClass_) ++classItems_;
        Emit(typed_.substr(at_++, 1), from);
      }
      return true;
    }
    if (c == '\\') return Escape(from);
    if (inClass_) return ClassCharacter(from);
    if (c == '[') {
      inClass_ = true;
      classStart_ = out_.size();
      classItems_ = 0;
      negated_ = false;
      Emit("[", from);
      ++at_;
      if (at_ < typed_.size() && typed_[at_] == '^') {
        negated_ = true;
        Emit("^", at_++);
      }
      // A "]" right at the start belongs to the class.
      if (at_ < typed_.size() && typed_[at_] == ']') {
        Emit("]", at_++);
        ++classItems_;
      }
      return true;
    }
    Emit(typed_.substr(at_++, 1), from);
    return true;
  }

  bool ClassCharacter(std::size_t from) {
    const char c = typed_[at_];
    if (c == ']') {
      ++at_;
      inClass_ = false;
      if (classItems_ == 0) {
        // Every member was a character the file cannot hold: the class matches nothing, or,
        // negated, everything.
        out_.resize(classStart_);
        if (offsets_ != nullptr) offsets_->resize(classStart_);
        Emit(negated_ ? "[\\x00-\\xff]" : kNothing, from);
      } else {
        Emit("]", from);
      }
      return true;
    }
    if (c == '[' && typed_.substr(at_, 2) == "[:") {
      const std::size_t close = typed_.find(":]", at_ + 2);
      if (close != std::string_view::npos) {
        Emit(typed_.substr(at_, close + 2 - at_), from);
        at_ = close + 2;
        ++classItems_;
        return true;
      }
    }
    if (c != '-') ++classItems_;
    Emit(typed_.substr(at_++, 1), from);
    return true;
  }

  bool Escape(std::size_t from) {
    if (at_ + 1 >= typed_.size()) {
      Emit(typed_.substr(at_), from);  // a lone backslash at the end: PCRE2 says so
      at_ = typed_.size();
      return true;
    }
    const char next = typed_[at_ + 1];
    if (next == 'Q') {
      quoted_ = true;
      Emit("\\Q", from);
      at_ += 2;
      return true;
    }
    if (next == 'x') return HexEscape(from);
    if (static_cast<unsigned char>(next) >= 0x80) {
      // An escaped character above ASCII means itself.
      const utf8::Unit unit = utf8::DecodeUnit(typed_, at_ + 1);
      if (utf8::IsInvalid(unit)) return false;
      at_ += 1 + unit.size;
      EmitCode(unit.value, typed_.substr(from + 1, unit.size), from);
      return true;
    }
    if (inClass_) ++classItems_;
    Emit(typed_.substr(at_, 2), from);
    at_ += 2;
    return true;
  }

  // A "\\x" escape at `at`: where it ends and, when it is well formed, its code point.
  struct Hex {
    std::size_t past;
    std::optional<char32_t> code;
  };
  Hex HexAt(std::size_t at) const {
    const std::size_t digits = at + 2;
    std::size_t end = digits;
    std::size_t past = digits;
    const bool braces = digits < typed_.size() && typed_[digits] == '{';
    if (braces) {
      end = typed_.find('}', digits);
      if (end == std::string_view::npos) return {digits, std::nullopt};
      past = end + 1;
    } else {
      while (end < typed_.size() && end < digits + 2 && IsHex(typed_[end])) ++end;
      past = end;
    }
    const std::size_t first = braces ? digits + 1 : digits;
    char32_t code = 0;
    bool valid = end > first && end - first <= 6;
    for (std::size_t k = first; valid && k < end; ++k) {
      valid = IsHex(typed_[k]);
      code = code * 16 + HexValue(typed_[k]);
    }
    return {past, valid ? std::optional<char32_t>(code) : std::nullopt};
  }

  // "\\xhh" and "\\x{h...}" name code points; in the file they name its bytes.
  bool HexEscape(std::size_t from) {
    const Hex hex = HexAt(at_);
    const std::string_view asTyped = typed_.substr(at_, hex.past - at_);
    at_ = hex.past;
    if (!hex.code || *hex.code < 0x80) {
      if (inClass_) ++classItems_;
      Emit(asTyped, from);  // a malformed one is left for PCRE2 to report
    } else {
      EmitCode(*hex.code, asTyped, from);
    }
    return true;
  }

  static std::string HexByte(int b) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {'\\', 'x', '{', kHex[b >> 4], kHex[b & 15], '}'};
  }

  // A class member at `at` that is one character, as a range's end can be: its code point and
  // where it ends. Nothing for anything else (a shorthand such as "\\d", a POSIX class, "]").
  struct Member {
    char32_t code;
    std::size_t past;
  };
  std::optional<Member> MemberAt(std::size_t at) const {
    if (at >= typed_.size()) return std::nullopt;
    const char c = typed_[at];
    if (static_cast<unsigned char>(c) >= 0x80) return DecodedAt(at);
    if (c == ']' || c == '-' || c == '[') return std::nullopt;
    if (c != '\\') return Member{static_cast<char32_t>(c), at + 1};
    if (at + 1 >= typed_.size()) return std::nullopt;
    const char next = typed_[at + 1];
    if (static_cast<unsigned char>(next) >= 0x80) return DecodedAt(at + 1);
    if (next == 'x') {
      const Hex hex = HexAt(at);
      if (!hex.code) return std::nullopt;
      return Member{*hex.code, hex.past};
    }
    static constexpr std::string_view kLetters = "abefnrt";
    static constexpr char32_t kCodes[] = {7, 8, 27, 12, 10, 13, 9};
    if (const std::size_t k = kLetters.find(next); k != std::string_view::npos) {
      return Member{kCodes[k], at + 2};
    }
    const bool alphanumeric = (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') ||
                              (next >= 'A' && next <= 'Z');
    if (alphanumeric) return std::nullopt;
    return Member{static_cast<char32_t>(next), at + 2};
  }
  std::optional<Member> DecodedAt(std::size_t at) const {
    const utf8::Unit unit = utf8::DecodeUnit(typed_, at);
    if (utf8::IsInvalid(unit)) return std::nullopt;
    return Member{unit.value, at + unit.size};
  }

  // A range with an end above ASCII: the bytes whose characters lie between its ends by code
  // point, as a UTF-8 file would match them. Taken byte for byte, "[a-\u0436]" would lose its
  // range and "[\u0160-\u017E]" would take the quotation marks that lie between those bytes.
  // False, changing nothing, where no such range starts.
  bool Range(std::size_t from) {
    const std::optional<Member> low = MemberAt(at_);
    if (!low || low->past + 1 >= typed_.size() || typed_[low->past] != '-' ||
        typed_[low->past + 1] == ']') {
      return false;
    }
    const std::optional<Member> high = MemberAt(low->past + 1);
    if (!high || (low->code < 0x80 && high->code < 0x80)) return false;
    at_ = high->past;
    if (low->code > high->code) {
      Emit("\\x{1}-\\x{0}", from);  // for PCRE2 to report as out of order
      ++classItems_;
      return true;
    }
    auto inRange = [&](int b) {
      const char32_t code = Windows1252ToUnicode(static_cast<unsigned char>(b));
      return code != 0xFFFD && code >= low->code && code <= high->code;
    };
    for (int b = 0; b < 256; ++b) {
      if (!inRange(b)) continue;
      int last = b;
      while (last + 1 < 256 && inRange(last + 1)) ++last;
      Emit(HexByte(b), from);
      if (last > b) Emit("-" + HexByte(last), from);
      ++classItems_;
      b = last;
    }
    return true;
  }

  std::string_view typed_;
  std::vector<std::size_t>* offsets_;
  std::string out_;
  std::size_t at_ = 0;
  bool quoted_ = false;
  bool inClass_ = false;
  bool negated_ = false;
  std::size_t classStart_ = 0;
  std::size_t classItems_ = 0;
};

}  // namespace

const unsigned char* Windows1252Tables() {
  static const std::array<unsigned char, kTablesLength> tables = BuildTables();
  return tables.data();
}

std::optional<std::string> PatternForWindows1252(std::string_view typed,
                                                 std::vector<std::size_t>* offsets) {
  if (offsets != nullptr) offsets->clear();
  Converter converter(typed, offsets);
  if (!converter.Run()) return std::nullopt;
  return std::move(converter.Result());
}

}  // namespace tagfeger
