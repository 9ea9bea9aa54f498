// The undo settings of the options file.
#include "filelist/undo_options.h"

#include <charconv>
#include <string>

#include "filelist/ini_reader.h"

namespace tagfeger {

int UndoRunsSetting(std::string_view optionsFile) {
  constexpr int kMostRuns = 10000;  // far more than anyone keeps; a typo must not fill the disk
  const std::string text = ReadIniString("Undo", "Runs", "", optionsFile);
  int runs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runs);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || runs < 0 ||
      runs > kMostRuns) {
    return kDefaultUndoRuns;
  }
  return runs;
}

}  // namespace tagfeger
