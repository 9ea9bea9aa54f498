// The replacement of a pattern's match: text, groups of the match and changes of letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex_pattern.h"
#include "engine/replace.h"

namespace tagfeger {

class ReplacementTemplate {
 public:
  // Reads `text` for `pattern`:
  //  - "$0" the whole match, "$1" ... "$99" a group (two digits are one number), "${n}" and
  //    "${name}" the same, "$$" a dollar sign;
  //  - "\U" and "\L" write what follows in capitals or small letters up to "\E" (or the end),
  //    "\u" and "\l" the next character only, "\\" a backslash;
  //  - any other "$" or backslash stands for itself.
  // Nothing, with `error` set (its offset in bytes of `text`), when it names a group the
  // pattern does not have.
  static std::optional<ReplacementTemplate> Parse(std::string_view text,
                                                  const RegexPattern& pattern, PatternError& error);

  // Appends the replacement of the matcher's last match in `subject` to `out`; a group that
  // took no part in the match gives nothing. Letters change case as `encoding` reads them;
  // a character without a partner (and every invalid byte) stays as it is.
  void Expand(std::string_view subject, const RegexMatcher& matcher, TextEncoding encoding,
              std::string& out) const;

  // Whether the replacement is text alone, the same for every match.
  [[nodiscard]] bool IsFixed() const;

 private:
  enum class Kind : std::uint8_t { Text, Group, Upper, Lower, UpperNext, LowerNext, End };
  struct Piece {
    Kind kind;
    std::string text;         // Kind::Text
    std::uint32_t group = 0;  // Kind::Group
  };
  std::vector<Piece> pieces_;
};

// How letters are changed in a replacement.
enum class CaseChange : std::uint8_t { None = 0, Upper = 1, Lower = 2 };

// Appends `text` to `out` with every letter changed as `all` says and the first character
// changed as `first` says instead (None: as `all`), read in `encoding`.
void AppendWithCase(std::string_view text, TextEncoding encoding, CaseChange all, CaseChange first,
                    std::string& out);

}  // namespace tagfeger
