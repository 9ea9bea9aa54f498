// Reading the case form of an occurrence and writing a replacement in it.
#include "engine/keep_case.h"

#include "util/unicode_case.h"
#include "util/utf8.h"
#include "util/windows1252.h"
#include "util/word_character.h"

namespace tagfeger {
namespace {

constexpr char32_t kSharpS = 0x00DF;
constexpr char32_t kCapitalSharpS = 0x1E9E;
// The UTF-8 forms of the two code points above, searched for directly in the replacement and the
// document without decoding them.
constexpr std::string_view kSharpSUtf8 = "\xC3\x9F";
constexpr std::string_view kCapitalSharpSUtf8 = "\xE1\xBA\x9E";

// None covers every character that is not a letter with a case partner, including digits and ß.
enum class LetterCase : std::uint8_t { None = 0, Capital = 1, Small = 2 };

// One character as keep-case reads it: its case, whether it is a word character, and its bytes.
struct Character {
  LetterCase letterCase = LetterCase::None;
  bool word = false;
  // Bytes the character occupies; 1 for ASCII, Windows-1252 and any byte that starts no valid
  // UTF-8 sequence.
  std::size_t size = 1;
};

// A letter with a small partner is a capital (a title-case letter such as "ǅ" too); one with
// only a capital partner is small; one with neither (ß) has no case.
LetterCase CaseOfCodePoint(char32_t c) {
  if (c < 0x80) {
    if (c >= 'A' && c <= 'Z') return LetterCase::Capital;
    return c >= 'a' && c <= 'z' ? LetterCase::Small : LetterCase::None;
  }
  // Beyond ASCII the simple case mappings decide: "ǅ" has a small partner, so it counts as a
  // capital.
  if (SimpleLowerCase(c) != c) return LetterCase::Capital;
  return SimpleUpperCase(c) != c ? LetterCase::Small : LetterCase::None;
}

Character ReadCharacter(std::string_view text, std::size_t at, TextEncoding encoding) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // ASCII, the same in both encodings and most of what is found, without a table.
  if (byte < 0x80) {
    const bool digit = byte >= '0' && byte <= '9';
    const LetterCase letterCase = CaseOfCodePoint(byte);
    // ASCII word characters are letters, digits and the underscore.
    return {letterCase, letterCase != LetterCase::None || digit || byte == '_', 1};
  }
  if (encoding == TextEncoding::Windows1252) {
    LetterCase letterCase = LetterCase::None;
    // A byte that has a small partner in the Windows-1252 tables is a capital; one with only a
    // capital partner is small.
    if (Windows1252Lower(byte) != byte) {
      letterCase = LetterCase::Capital;
    } else if (Windows1252Upper(byte) != byte) {
      letterCase = LetterCase::Small;
    }
    return {letterCase, IsWindows1252WordByte(byte), 1};
  }
  const utf8::Unit unit = utf8::DecodeUnit(text, at);
  // A stray byte has no case and is not a word character, and the scan moves on by one byte.
  if (utf8::IsInvalid(unit)) return {LetterCase::None, false, 1};
  return {CaseOfCodePoint(unit.value), IsWordCharacter(unit.value), unit.size};
}

char32_t CapitalOf(char32_t c, bool capitalSharpS) {
  // ß turns into ẞ only when asked to; otherwise it is returned unchanged.
  if (c == kSharpS) return capitalSharpS ? kCapitalSharpS : c;
  return SimpleUpperCase(c);
}

// Appends the character at `at` of `text`, changed to capitals or small letters; returns its
// size.
std::size_t AppendChanged(std::string_view text, std::size_t at, bool capital,
                          TextEncoding encoding, bool capitalSharpS, std::string& out) {
  if (encoding == TextEncoding::Windows1252) {
    const auto byte = static_cast<unsigned char>(text[at]);
    out.push_back(static_cast<char>(capital ? Windows1252Upper(byte) : Windows1252Lower(byte)));
    return 1;
  }
  const utf8::Unit unit = utf8::DecodeUnit(text, at);
  // A stray byte is copied as it stands; the returned size is the unit's, as for valid characters.
  if (utf8::IsInvalid(unit)) {
    out.push_back(text[at]);
  } else {
    utf8::AppendUtf8(out,
                     capital ? CapitalOf(unit.value, capitalSharpS) : SimpleLowerCase(unit.value));
  }
  return unit.size;
}

}  // namespace

CaseForm CaseFormOf(std::string_view occurrence, TextEncoding encoding) {
  std::size_t capitals = 0, smalls = 0;
  bool wordSeen = false, firstWordCapital = false;
  // Counts capitals and small letters, and notes whether the first word character is a capital.
  // Characters without case count towards neither.
  for (std::size_t at = 0; at < occurrence.size();) {
    const Character c = ReadCharacter(occurrence, at, encoding);
    if (!wordSeen && c.word) {
      wordSeen = true;
      firstWordCapital = c.letterCase == LetterCase::Capital;
    }
    if (c.letterCase == LetterCase::Capital) ++capitals;
    if (c.letterCase == LetterCase::Small) ++smalls;
    at += c.size;
  }
  // "haus" gives Small; "123" has no cased letter at all and gives AsTyped.
  if (capitals == 0) return smalls == 0 ? CaseForm::AsTyped : CaseForm::Small;
  // Tested before Capitals, so a lone capital at the start, as in "A" or "-Über", gives
  // FirstCapital, while "HAUS" gives Capitals and "McDonald" gives AsTyped.
  if (capitals == 1 && firstWordCapital) return CaseForm::FirstCapital;
  return smalls == 0 ? CaseForm::Capitals : CaseForm::AsTyped;
}

void AppendInCaseForm(std::string_view text, CaseForm form, TextEncoding encoding,
                      bool capitalSharpS, std::string& out) {
  // ẞ is written only in UTF-8 texts; a Windows-1252 text never gets it.
  const bool sharp = capitalSharpS && encoding == TextEncoding::Utf8;
  switch (form) {
    case CaseForm::AsTyped:
      out.append(text);
      return;
    case CaseForm::Capitals:
    case CaseForm::Small:
      for (std::size_t at = 0; at < text.size();) {
        at += AppendChanged(text, at, form == CaseForm::Capitals, encoding, sharp, out);
      }
      return;
    case CaseForm::FirstCapital:
      // Characters before the first word character are copied unchanged. That character is changed
      // to a capital, and the rest is appended as typed.
      for (std::size_t at = 0; at < text.size();) {
        const Character c = ReadCharacter(text, at, encoding);
        if (c.word) {
          at += AppendChanged(text, at, true, encoding, sharp, out);
          out.append(text.substr(at));
          return;
        }
        out.append(text.substr(at, c.size));
        at += c.size;
      }
      return;
  }
}

bool HoldsCapitalSharpS(std::string_view document, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 &&
         document.find(kCapitalSharpSUtf8) != std::string_view::npos;
}

ReplacementForms::ReplacementForms(std::string_view typed, const Comparison& comparison,
                                   std::string_view document)
    : typed_(typed), keepCase_(KeepsCase(comparison)), encoding_(comparison.encoding) {
  // Without keep-case only the typed form is used, and the other forms stay empty.
  if (!keepCase_) return;
  // The document is searched for ẞ only when the replacement has a ß to write in capitals.
  const bool capitalSharpS = encoding_ == TextEncoding::Utf8 &&
                             typed.find(kSharpSUtf8) != std::string_view::npos &&
                             HoldsCapitalSharpS(document, encoding_);
  // Each form is stored at its value minus one, the same index that Form reads back.
  for (const CaseForm form : {CaseForm::Capitals, CaseForm::Small, CaseForm::FirstCapital}) {
    AppendInCaseForm(typed, form, encoding_, capitalSharpS,
                     forms_[static_cast<std::size_t>(form) - 1]);
  }
}

std::string_view ReplacementForms::Form(CaseForm form) const {
  if (form == CaseForm::AsTyped) return typed_;
  return forms_[static_cast<std::size_t>(form) - 1];
}

KeepCaseRewriter::KeepCaseRewriter(const Comparison& comparison, std::string_view document)
    : active_(KeepsCase(comparison)), encoding_(comparison.encoding), document_(document) {}

void KeepCaseRewriter::Apply(std::string_view occurrence, std::string& expanded,
                             std::string& scratch) {
  const CaseForm form = CaseFormOf(occurrence, encoding_);
  // AsTyped leaves `expanded` exactly as it was.
  if (form == CaseForm::AsTyped) return;
  bool capitalSharpS = false;
  // Small never writes a capital ẞ, so the document is searched only for the other forms. The
  // answer is cached, so each rewriter searches at most once.
  if (form != CaseForm::Small && encoding_ == TextEncoding::Utf8 &&
      expanded.find(kSharpSUtf8) != std::string::npos) {
    if (!capitalSharpS_) capitalSharpS_ = HoldsCapitalSharpS(document_, encoding_);
    capitalSharpS = *capitalSharpS_;
  }
  scratch.clear();
  AppendInCaseForm(expanded, form, encoding_, capitalSharpS, scratch);
  // The swap leaves the previous text in `scratch`, whose buffer the next call reuses.
  expanded.swap(scratch);
}

}  // namespace tagfeger
