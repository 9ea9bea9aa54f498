// The texts used before: adding, removing, storing, and showing one in a menu.
#include "ui/text_history.h"

#include "ui/app_settings.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {

TextHistory::TextHistory(const QStringList& stored) {
  for (const QString& text : stored) {
    // Counts kept entries, so after 20 valid ones the rest of the stored list is skipped.
    if (texts_.size() == kCapacity) break;
    if (!text.isEmpty() && !texts_.contains(text)) texts_.append(text);
  }
}

void TextHistory::Add(const QString& text) {
  if (text.isEmpty()) return;
  // Removing before prepending moves a known text to the front without growing: ["a","b"] with
  // Add("b") gives ["b","a"].
  texts_.removeAll(text);
  texts_.prepend(text);
  while (texts_.size() > kCapacity) texts_.removeLast();
}

// The list holds each text once, so at most one entry goes.
bool TextHistory::Remove(const QString& text) { return texts_.removeAll(text) > 0; }

TextHistory LoadTextHistory(QSettings& settings, std::string_view key) {
  return TextHistory(GetAppSettingList(settings, key));
}

void SaveTextHistory(QSettings& settings, std::string_view key, const TextHistory& history) {
  SaveAppSettingList(settings, key, history.Texts());
}

QString MenuTextOf(const QString& text) {
  // Cut before marking and doubling, so kMenuTextLength counts the text's own characters, and the
  // ellipsis depends on the original length.
  QString shown = WithWhitespaceMarks(text.left(kMenuTextLength));
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (text.size() > kMenuTextLength) shown += QChar(0x2026);  // …
  return shown;
}

}  // namespace tagfeger
