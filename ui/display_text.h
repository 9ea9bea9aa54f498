// Message and label texts as Qt shows them.
#pragma once

#include <QString>
#include <string_view>

namespace tagfeger {

// text (UTF-8) with every line break, a lone carriage return included, as the "\n" that Qt's
// labels break at. The texts of this program break lines with a single carriage return.
[[nodiscard]] inline QString DisplayText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

}  // namespace tagfeger
