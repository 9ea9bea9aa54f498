// The backup warning shown once for every release of the program.
#pragma once

#include <string>

#include "filelist/main_view.h"

class QSettings;

namespace tagfeger {

inline constexpr const char* kShowOnceWarningKey = "ShowOnceWarning";

// The warning as shown: six paragraphs with an empty line between them.
[[nodiscard]] std::string FirstStartWarningText();

// Unless "ShowOnceWarning" holds this release's version text (4.5.114), shows the warning
// (OK, warning icon, titled with the product name) and, once it is closed, stores the version
// text there.
void ShowFirstStartWarning(MainView& view, QSettings& settings);

}  // namespace tagfeger
