// The main window's texts used before: each text box offers the texts that runs, previews and
// finds used in it, newest first, kept in the user's settings from one start to the next.
#include <QPlainTextEdit>
#include <array>
#include <memory>

#include "ui/form1.h"
#include "ui/history_text_box.h"
#include "ui/text_history.h"
#include "ui/window_texts.h"

namespace tagfeger {

std::array<Form1::HistoryPlace, 3> Form1::HistoryPlaces() const {
  return {{{SucheText, messages::kSearchHistoryKey},
           {ErsetzeText, messages::kReplaceHistoryKey},
           {NearText, messages::kNearHistoryKey}}};
}

void Form1::ConnectTextHistories() {
  for (const HistoryPlace& place : HistoryPlaces()) {
    auto* box = qobject_cast<HistoryTextBox*>(place.box);
    if (box == nullptr) continue;
    // Read afresh each time the list opens, so that another window's runs show too.
    box->SetHistory(
        [this, key = place.key] {
          const std::unique_ptr<QSettings> settings = OpenSettings();
          return settings ? LoadTextHistory(*settings, key).Texts() : QStringList();
        },
        [this, key = place.key](const QString& text) {
          if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
            TextHistory history = LoadTextHistory(*settings, key);
            if (history.Remove(text)) SaveTextHistory(*settings, key, history);
          }
        });
  }
}

void Form1::RememberRunTexts(bool withReplacement) {
  const std::unique_ptr<QSettings> settings = OpenSettings();
  if (!settings) return;
  // Only the texts the command uses: a find replaces nothing, and the proximity term counts
  // only where its condition applies.
  const bool nearApplies =
      CurrentMode() == ReplaceMode::ModeTextHtml && NearEnabled() && NearTicked();
  // While the list of pairs is in use, the two text boxes play no part in the run.
  const bool listInUse = PairListInUse();
  for (const HistoryPlace& place : HistoryPlaces()) {
    if (listInUse && (place.box == SucheText || place.box == ErsetzeText)) continue;
    if (place.box == ErsetzeText && !withReplacement) continue;
    if (place.box == NearText && !nearApplies) continue;
    TextHistory history = LoadTextHistory(*settings, place.key);
    history.Add(place.box->toPlainText());
    SaveTextHistory(*settings, place.key, history);
  }
}

}  // namespace tagfeger
