// The window's texts in the user's language: German as written, or the English translation
// loaded at start when the desktop's language is not German.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QCoreApplication;
class QLocale;

namespace tagfeger {

// The context of every text in the translation files.
inline constexpr const char* kTranslationContext = "tagfeger";

// Installs the English translation into `app` unless `locale` is German, from
// <programFolder>translations/tagfeger_en.qm (a build or a portable copy) or else from
// <programFolder>../share/tagfeger/translations/tagfeger_en.qm (installed). programFolder ends
// with a separator. Returns whether a translation was installed; without one (German, or no
// file) every text stays as written. Call before the window is built.
bool InstallTranslation(QCoreApplication& app, const QLocale& locale,
                        const std::string& programFolder);

// `text` in the installed translation: found whole, or else with its variable parts standing
// as %1, %2, ... in order (runs of digits, and whatever stands between » and « or between two
// pairs of '') and put back into the translation, or else as "head: %N" where everything after
// the first ": " is the last part (a path or an error text after a colon), or else as
// "head: %1 (remark)" with the head as written, %1 the words between the first ": " and the
// last " (" (a library's reason in its own language) and the remark's numbers and names as
// %2, %3, ... (a pattern's fault "...: reason (bei Zeichen 5)"). Returned unchanged
// when none is translated, which is always the case without an installed translation.
// A text of several lines that is not translated whole is translated line by line (each as
// above); lines without a translation, such as a path or a system's error text, stay as they
// are.
[[nodiscard]] QString TranslatedText(const QString& text);

// `pattern` (German, %1, %2, ... standing for `parts`; its lines looked up as broken by "\n")
// in the installed translation, with each %N replaced by parts[N-1] in one pass; the pattern
// as written when it has no translation. For texts whose variable parts TranslatedText cannot
// tell apart (a date and time in the desktop's format, a system's error text).
[[nodiscard]] QString TranslatedPattern(const QString& pattern, const std::vector<QString>& parts);

}  // namespace tagfeger
