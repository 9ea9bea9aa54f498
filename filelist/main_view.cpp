// The panel procedures and InitListe, written once for every MainView.
#include "filelist/main_view.h"

#include <string>

#include "filelist/messages.h"

namespace tagfeger {

RunSettings MainView::CurrentRunSettings() const {
  // The first eight fields are filled by position, in RunSettings' declared order. The four later
  // inputs are set by name, and views without those controls give the defaults.
  RunSettings settings{SearchText(), ReplaceText(), NearTermText(), SameCaseTicked(),
                       NearTicked(), NearEnabled(), NearRadius(),   CurrentMode()};
  settings.wholeWords = WholeWordsTicked();
  settings.pattern = PatternTicked();
  settings.keepCase = KeepCaseTicked();
  settings.pairs = PairsInUse();
  return settings;
}

void ShowStatusMessage(RunObserver& view, std::string_view text) {
  view.SetPanelText(kMessagePanel, text);
}

void ShowFileCount(RunObserver& view, std::int64_t n) {
  // For example, n = 1234 gives "1234 Dateien"; std::to_string adds no digit separators.
  std::string text = std::to_string(n);
  text.append(messages::kFileCountSuffix);
  view.SetPanelText(kCountPanel, text);
}

void InitListe(MainView& view) {
  view.ClearRows();
  ShowFileCount(view, 0);
}

}  // namespace tagfeger
