// A reader of INI-style files that answers like the Windows profile functions.
#pragma once

#include <string>
#include <string_view>

namespace tagfeger {

// The longest value ReadIniString returns, in characters (code points; a byte that is not
// valid UTF-8 counts as one). Longer values are cut.
inline constexpr std::size_t kIniValueMaxChars = 32766;

// Returns the value of `key` in `section` of the INI file `file`:
// - Section and key names are found without regard to letter case, ignoring blanks around
//   them; the first matching key wins. Lines whose first non-blank character is ';' are
//   comments; lines without '=' are ignored.
// - The value is the text after the first '=', without surrounding blanks and tabs, cut to
//   kIniValueMaxChars. A key with an empty value gives the empty text.
// - When the file cannot be read, or has no such section or key, the result is `defaultValue`
//   without its trailing blanks, cut likewise.
// Never fails; file names are native paths (an empty one names no file), the contents are
// taken as UTF-8 bytes. The file is read afresh at every call.
[[nodiscard]] std::string ReadIniString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue, std::string_view file);

// ReadIniString for a caller that reads several keys of one file: it names the file once and
// then passes an empty `file`. A non-empty `file` becomes this reader's remembered file; an
// empty one reads the file remembered from its earlier call (none yet: the default). Each
// caller owns its reader; one reader is not for two threads at once.
class IniReader {
 public:
  [[nodiscard]] std::string ReadIniString(std::string_view section, std::string_view key,
                                          std::string_view defaultValue,
                                          std::string_view file = {});

 private:
  std::string file_;
};

}  // namespace tagfeger
