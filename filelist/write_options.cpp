// The write settings of the options file.
#include "filelist/write_options.h"

#include "filelist/ini_reader.h"
#include "filelist/path_text.h"

namespace tagfeger {

bool SyncEachFileSetting(std::string_view optionsFile) {
  // Letter case is ignored as the reader ignores it in section and key names.
  return FoldPathCase(ReadIniString("Write", "Sync", "", optionsFile)) == "file";
}

}  // namespace tagfeger
