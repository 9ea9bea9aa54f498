// Which file endings the intake accepts: the extension list from the options file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tagfeger {

// The options file and the value used when it has no extension list.
inline constexpr std::string_view kOptionsFileName = "options.ini";
inline constexpr std::string_view kDefaultExtensions = "htm,html,shtml,asp,php,php3";

// Turns the options value into extension entries: the value split at every "," (empty pieces
// count; an empty value gives none), each piece without leading and trailing spaces (tabs stay),
// in lower case (case-folded), with "." in front. "htm,,PHP " gives ".htm", ".", ".php".
[[nodiscard]] std::vector<std::string> ParseExtensions(std::string_view value);

// Sets OptionsFile() to AppFolder() + "options.ini" and ExtensionList() from its section
// "Include", key "Extensions" (kDefaultExtensions when the file, section or key is missing).
// Called once at start-up, before the first intake. Never fails.
void LoadExtensions();
// The same with another options file, for a command line that names one, and for tests.
void LoadExtensions(std::string_view optionsFile);

// The options file and extension list of the last LoadExtensions (empty before the first).
[[nodiscard]] const std::string& OptionsFile();
[[nodiscard]] const std::vector<std::string>& ExtensionList();

// Whether path ends with one of the entries, letter case ignored. The test looks at the end of
// the whole path, not at what follows the last dot: ".htm" accepts "PAGE.HTM" but not
// "page.xhtm" nor "page.html". False for an empty list.
[[nodiscard]] bool MatchesExtension(std::string_view path);
[[nodiscard]] bool MatchesExtension(std::string_view path,
                                    const std::vector<std::string>& extensionList);

}  // namespace tagfeger
