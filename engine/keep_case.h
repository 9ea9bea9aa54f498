// Keep-case: a replacement takes the letter case of the occurrence it replaces, for the
// fixed-text engine and for patterns alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replace.h"

namespace tagfeger {

// The case form of an occurrence, and so of its replacement.
enum class CaseForm : std::uint8_t {
  AsTyped = 0,       // no letters with a case, or a mix: the replacement as typed
  Capitals = 1,      // every letter in capitals
  Small = 2,         // every letter in small letters
  FirstCapital = 3,  // the first word character in capitals, the rest as typed
};

// Reads the case form of `occurrence` in `encoding` (UTF-8: Unicode's simple case mappings per
// code point, invalid bytes are no letters; Windows-1252: the code page's own letters, so µ,
// whose capital it lacks, has no case). Only letters that have a partner in the other case
// count; ß, which has none, fits any form. Capitals: two or more capitals and no small letter,
// or one capital that is not the first word character (letter, digit or "_"). FirstCapital: the
// first word character is a capital and every other letter with a case is small (a single
// capital letter, "A", is one). Small: small letters only. AsTyped: anything else.
[[nodiscard]] CaseForm CaseFormOf(std::string_view occurrence, TextEncoding encoding);

// Appends `text`, read in `encoding`, to `out` in `form`: Capitals and Small change every
// letter that has a partner in the code page or in Unicode's simple mappings (so an UTF-8 text
// may change its length), FirstCapital only the first word character. ß stays ß in capitals,
// unless `capitalSharpS` is set (UTF-8 only): then it becomes ẞ (U+1E9E). Invalid UTF-8 bytes
// stay as they are.
void AppendInCaseForm(std::string_view text, CaseForm form, TextEncoding encoding,
                      bool capitalSharpS, std::string& out);

// Whether `document` holds ẞ (U+1E9E), which is only possible in UTF-8: a document that does
// writes ß in capitals as ẞ.
[[nodiscard]] bool HoldsCapitalSharpS(std::string_view document, TextEncoding encoding);

// Whether a comparison asks for keep-case: it goes with ignoring case only.
[[nodiscard]] inline bool KeepsCase(const Comparison& comparison) {
  return comparison.keepCase && comparison.ignoreCase;
}

// The replacement of a fixed text in the forms keep-case chooses from, made once per document.
// Without keep-case every occurrence gets the text as typed, at the cost of one test.
class ReplacementForms {
 public:
  // `typed` must outlive the object; it is in the document's encoding. `document` is read only
  // here, to learn how it writes ß in capitals.
  ReplacementForms(std::string_view typed, const Comparison& comparison, std::string_view document);

  // The replacement of `occurrence` (the bytes it replaces).
  [[nodiscard]] std::string_view For(std::string_view occurrence) const {
    if (!keepCase_) return typed_;
    return Form(CaseFormOf(occurrence, encoding_));
  }

 private:
  [[nodiscard]] std::string_view Form(CaseForm form) const;

  std::string_view typed_;
  bool keepCase_ = false;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::array<std::string, 3> forms_;  // Capitals, Small, FirstCapital
};

// Keep-case for the replacements of a pattern, which differ from match to match.
class KeepCaseRewriter {
 public:
  KeepCaseRewriter(const Comparison& comparison, std::string_view document);

  [[nodiscard]] bool Active() const { return active_; }

  // Rewrites `expanded`, the replacement of the match `occurrence`, in the match's case form;
  // `scratch` is working space.
  void Apply(std::string_view occurrence, std::string& expanded, std::string& scratch);

 private:
  bool active_ = false;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::string_view document_;
  std::optional<bool> capitalSharpS_;  // looked up when a ß is first written in capitals
};

}  // namespace tagfeger
