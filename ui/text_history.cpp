// The texts used before: adding, removing, storing, and showing one in a menu.
#include "ui/text_history.h"

#include <algorithm>

#include "ui/app_settings.h"
#include "ui/whitespace_marks.h"

namespace tagfeger {

TextHistory::TextHistory(const QStringList& stored) {
  for (const QString& text : stored) {
    if (texts_.size() == kCapacity) break;
    if (!text.isEmpty() && !texts_.contains(text)) texts_.append(text);
  }
}

void TextHistory::Add(const QString& text) {
  if (text.isEmpty()) return;
  texts_.removeAll(text);
  texts_.prepend(text);
  while (texts_.size() > kCapacity) texts_.removeLast();
}

bool TextHistory::Remove(const QString& text) { return texts_.removeAll(text) > 0; }

TextHistory LoadTextHistory(QSettings& settings, std::string_view key) {
  return TextHistory(GetAppSettingList(settings, key));
}

void SaveTextHistory(QSettings& settings, std::string_view key, const TextHistory& history) {
  SaveAppSettingList(settings, key, history.Texts());
}

QString MenuTextOf(const QString& text) {
  QString shown;
  const qsizetype length = std::min(text.size(), kMenuTextLength);
  for (qsizetype i = 0; i < length; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
      shown += kLineFeedMark;
    } else if (c == QLatin1Char('\r')) {
      shown += kCarriageReturnMark;
    } else if (c == QLatin1Char('\t')) {
      shown += kTabMark;
    } else if (c == QLatin1Char('&')) {
      shown += QStringLiteral("&&");
    } else {
      shown += c;
    }
  }
  if (text.size() > kMenuTextLength) shown += QChar(0x2026);  // …
  return shown;
}

}  // namespace tagfeger
