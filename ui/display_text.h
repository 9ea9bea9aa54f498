// Message and label texts as Qt shows them: the one place where the window's texts become
// QStrings, and so where they are translated.
#pragma once

#include <QString>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ui/translation.h"

namespace tagfeger {

// text (UTF-8) with every line break, a lone carriage return included, as the "\n" that Qt's
// labels break at, in the installed translation (see TranslatedText; German as written when
// none is installed). The texts of this program break lines with a single carriage return.
[[nodiscard]] inline QString DisplayText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return TranslatedText(result);
}

// `pattern` (UTF-8) whose %1, %2, ... stand for `parts`, filled in after the pattern is
// translated (see TranslatedPattern); its line breaks stay as written.
[[nodiscard]] inline QString DisplayPattern(std::string_view pattern,
                                            std::initializer_list<std::string_view> parts) {
  const QString german = QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size()));
  std::vector<QString> filled;
  for (const std::string_view part : parts) {
    filled.push_back(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
  }
  return TranslatedPattern(german, filled);
}

}  // namespace tagfeger
