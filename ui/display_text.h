// Message and label texts as Qt shows them: the one place where the window's texts become
// QStrings, and so where they are translated.
#pragma once

#include <QString>
#include <string_view>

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

}  // namespace tagfeger
