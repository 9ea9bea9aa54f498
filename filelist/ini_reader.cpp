// INI lookup with the rules of the Windows profile functions: case-blind names, trimmed
// values, the default for anything missing.
#include "filelist/ini_reader.h"

#include <optional>

#include "filelist/path_text.h"
#include "util/file_text.h"

namespace tagfeger {
namespace {

// Strips spaces and tabs at both ends; blanks only give an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Keeps the first Utf8PrefixBytes(value, kIniValueMaxChars) bytes, for found values and defaults
// alike.
std::string CutToMaximum(std::string_view value) {
  return std::string(value.substr(0, Utf8PrefixBytes(value, kIniValueMaxChars)));
}

// The raw value of the first matching key, or nothing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  // A leading UTF-8 byte order mark is dropped so that the first line still compares.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string wantedSection = FoldPathCase(TrimBlanks(section));
  const std::string wantedKey = FoldPathCase(TrimBlanks(key));
  bool inSection = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // For a last line without "\n", end is npos and the whole rest is consumed, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // A header without "]" makes find give npos, and npos - 1 takes the rest: "[Include" names
      // "Include".
      const std::string_view name = line.substr(1, line.find(']') - 1);
      // Every header resets inSection, so keys under a later, different section are not taken.
      inSection = FoldPathCase(TrimBlanks(name)) == wantedSection;
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines before any header and lines without "=" are passed over.
    if (!inSection || equals == std::string_view::npos) continue;
    // The first matching key wins. "Extensions = htm , php " gives "htm , php".
    if (FoldPathCase(TrimBlanks(line.substr(0, equals))) == wantedKey) {
      return TrimBlanks(line.substr(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::string ReadIniString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string_view file) {
  // An empty file name, or a file that ReadFileText gives nothing for, falls to the default.
  if (!file.empty()) {
    if (const auto text = ReadFileText(std::string(file))) {
      if (const auto value = FindValue(*text, section, key)) return CutToMaximum(*value);
    }
  }
  // Only trailing spaces leave the default. An all-space default gives "".
  const std::size_t kept = defaultValue.find_last_not_of(' ');
  return CutToMaximum(defaultValue.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
}

std::string IniReader::ReadIniString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, std::string_view file) {
  // An empty file argument reuses the last file named; before any, file_ is empty and the default
  // comes back.
  if (!file.empty()) file_ = std::string(file);
  return tagfeger::ReadIniString(section, key, defaultValue, file_);
}

}  // namespace tagfeger
