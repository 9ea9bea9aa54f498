// The write settings of the options file.
#include "filelist/write_options.h"

#include <algorithm>
#include <string>

#include "filelist/ini_reader.h"

namespace tagfeger {

bool SyncEachFileSetting(std::string_view optionsFile) {
  std::string value = ReadIniString("Write", "Sync", "", optionsFile);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return value == "file";
}

}  // namespace tagfeger
