// The once-per-release backup warning.
#include "ui/first_start_warning.h"

#include <QSettings>

#include "filelist/messages.h"
#include "ui/app_settings.h"
#include "ui/maker_site.h"
#include "ui/window_texts.h"
#include "util/text_routines.h"

namespace tagfeger {

// FirstStartWarningText joins the fixed text before and after the feedback address and expands its
// escapes. ShowFirstStartWarning compares the stored version text with the current one and shows
// that text only when they differ, storing the current version afterwards.
std::string FirstStartWarningText() {
  std::string text(messages::kFirstStartWarningBefore);
  text.append(kFeedbackMailAddress).append(messages::kFirstStartWarningAfter);
  return ExpandEscapes(text);
}

void ShowFirstStartWarning(MainView& view, QSettings& settings) {
  const QString stored = GetAppSetting(settings, kShowOnceWarningKey);
  const std::string current = VersionText(1);
  if (stored == QString::fromStdString(current)) return;
  (void)view.ShowMessageBox(FirstStartWarningText(), messages::kProductName, ButtonSet::Ok,
                            MessageIcon::Warning);
  SaveAppSetting(settings, kShowOnceWarningKey, QString::fromStdString(current));
  // Writes the stored version out at once rather than waiting for the settings object to go.
  settings.sync();
}

}  // namespace tagfeger
