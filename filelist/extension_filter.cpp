// The extension list, loaded from the options file, and the test of a path against it.
#include "filelist/extension_filter.h"

#include <algorithm>

#include "filelist/ini_reader.h"
#include "filelist/path_text.h"
#include "util/app_folder.h"
#include "util/path_parts.h"

namespace tagfeger {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string DefaultOptionsText() {
  std::string text(
      "; Tagfeger nimmt beim Hineinziehen in die Liste nur Dateien mit diesen Endungen auf "
      "(durch Kommas getrennt, Groß-/Kleinschreibung egal)\n[Include]\nExtensions=");
  return text.append(kDefaultExtensions).append("\n");
}

std::vector<std::string> ParseExtensions(std::string_view value) {
  std::vector<std::string> entries;
  if (value.empty()) return entries;
  while (true) {
    const std::size_t comma = value.find(',');
    std::string_view piece = TrimSpaces(value.substr(0, comma));
    // "*.htm" and ".htm" mean what "htm" means; "*" alone means every file.
    if (piece.starts_with("*.")) piece.remove_prefix(1);
    std::string entry = piece == kEveryEnding || piece.starts_with('.') ? "" : ".";
    AppendFoldedPath(piece, entry);
    entries.push_back(std::move(entry));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return entries;
}

void ExtensionFilter::SetExtensions(std::string_view value) {
  extensions_ = ParseExtensions(value);
}

void ExtensionFilter::Load() { Load(FindFilePlaces().OptionsFileToRead()); }

void ExtensionFilter::Load(std::string_view optionsFile) {
  optionsFile_ = std::string(optionsFile);
  extensions_ =
      ParseExtensions(ReadIniString("Include", "Extensions", kDefaultExtensions, optionsFile_));
}

bool MatchesExtension(std::string_view path, const std::vector<std::string>& extensionList) {
  if (extensionList.empty()) return false;
  if (std::ranges::find(extensionList, kEveryEnding) != extensionList.end()) return true;
  // Simple case folding maps one character to one character, so "the last characters of the
  // path, as many as the entry has, equal the entry" is "the folded path ends with it".
  // Folding keeps each "/" and makes none, so an entry without one can only match within the
  // last name: the folders before it need not be folded.
  const bool anySlash = std::ranges::any_of(
      extensionList, [](const std::string& entry) { return entry.find('/') != std::string::npos; });
  if (!anySlash) path = NameOf(path);
  thread_local std::string folded;  // reused: the intake asks once for every file it finds
  folded.clear();
  AppendFoldedPath(path, folded);
  return std::any_of(extensionList.begin(), extensionList.end(),
                     [](const std::string& entry) { return folded.ends_with(entry); });
}

}  // namespace tagfeger
