// The texts used in runs before, per text box: newest first, each once, kept in the settings.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <string_view>

namespace tagfeger {

// The last texts a text box held when a run started, newest first, without duplicates (texts
// compare exactly: letter case, blanks and line breaks count) and at most kCapacity of them.
// Empty texts are never kept. A value without widgets: the window loads one from the settings
// when it needs it and saves it back at once.
class TextHistory {
 public:
  static constexpr qsizetype kCapacity = 20;

  TextHistory() = default;
  // From a stored list, newest first; empty entries and repeats are dropped and the rest cut to
  // kCapacity, so that a hand-edited store cannot break the rules.
  explicit TextHistory(const QStringList& stored);

  // Puts `text` first, removing it where it stood before; the oldest text goes when the history
  // is full. An empty text changes nothing.
  void Add(const QString& text);
  // Removes `text`; false when it was not there.
  bool Remove(const QString& text);

  [[nodiscard]] const QStringList& Texts() const { return texts_; }

 private:
  QStringList texts_;
};

// The history stored under `key` in section "Tagfeger" of `settings` (empty when none is), and
// storing one there; a failure of the store is ignored as for every other setting.
[[nodiscard]] TextHistory LoadTextHistory(QSettings& settings, std::string_view key);
void SaveTextHistory(QSettings& settings, std::string_view key, const TextHistory& history);

// A text as one entry of a menu: its line breaks and tabs as the marks the text boxes show for
// them (see whitespace_marks.h), a text longer than kMenuTextLength characters cut with "…",
// and each "&" doubled so that it is shown and not taken as an access key.
inline constexpr qsizetype kMenuTextLength = 60;
[[nodiscard]] QString MenuTextOf(const QString& text);

}  // namespace tagfeger
