// Which file endings the intake accepts: the extension list from the options file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tagfeger {

// The options file and the value used when it has no extension list.
inline constexpr std::string_view kOptionsFileName = "options.ini";
inline constexpr std::string_view kDefaultExtensions = "htm,html,shtml,asp,php,php3";
// The entry that accepts every file.
inline constexpr std::string_view kEveryEnding = "*";

// What a new options file holds: a comment line saying what the list is for, then section
// "Include" with key "Extensions" set to kDefaultExtensions; lines end with LF.
[[nodiscard]] std::string DefaultOptionsText();

// Turns the options value into extension entries: the value split at every "," (empty pieces
// count; an empty value gives none), each piece without leading and trailing spaces (tabs stay),
// in lower case (case-folded), with "." in front unless it has one; "*.htm" is ".htm", and "*"
// alone stays kEveryEnding. "htm,,PHP ,.js,*.asp" gives ".htm", ".", ".php", ".js", ".asp".
[[nodiscard]] std::vector<std::string> ParseExtensions(std::string_view value);

// Whether path ends with one of the entries, letter case ignored. The test looks at the end of
// the whole path, not at what follows the last dot: ".htm" accepts "PAGE.HTM" but not
// "page.xhtm" nor "page.html". False for an empty list; true for every path when the list holds
// kEveryEnding.
[[nodiscard]] bool MatchesExtension(std::string_view path,
                                    const std::vector<std::string>& extensionList);

// The options file a program uses and the extension list read from it. The program (the
// window, tagfeger-cli) owns one, loads it once at start-up and hands it to the intake; tests
// load theirs from a temporary folder. Only Load changes it, so after that it may be read from
// several threads at once.
class ExtensionFilter {
 public:
  // Nothing loaded: no options file, an empty list that accepts nothing.
  ExtensionFilter() = default;

  // Sets OptionsFile() to optionsFile and Extensions() from its section "Include", key
  // "Extensions" (kDefaultExtensions when the file, section or key is missing). Never fails.
  void Load(std::string_view optionsFile);
  // The same with the running program's options file, where FindFilePlaces() says: next to a
  // portable copy, else the user's or the system's in the desktop's configuration folders.
  void Load();

  // Replaces Extensions() with ParseExtensions(value), for this program run only
  // (tagfeger-cli --ext); the options file stays as it is.
  void SetExtensions(std::string_view value);

  // The options file of the last Load (empty before the first), for the options command and
  // for settings that are read afresh from it.
  [[nodiscard]] const std::string& OptionsFile() const { return optionsFile_; }
  [[nodiscard]] const std::vector<std::string>& Extensions() const { return extensions_; }

  // MatchesExtension against Extensions().
  [[nodiscard]] bool Matches(std::string_view path) const {
    return MatchesExtension(path, extensions_);
  }

 private:
  std::string optionsFile_;
  std::vector<std::string> extensions_;
};

}  // namespace tagfeger
