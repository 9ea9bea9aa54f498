// The write settings of the options file.
#include "filelist/write_options.h"

#include <algorithm>
#include <string>

#include "filelist/extension_filter.h"
#include "filelist/ini_reader.h"

namespace tagfeger {

bool SyncEachFileSetting() {
  if (OptionsFile().empty()) return false;
  std::string value = ReadIniString("Write", "Sync", "", OptionsFile());
  std::transform(value.begin(), value.end(), value.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return value == "file";
}

}  // namespace tagfeger
