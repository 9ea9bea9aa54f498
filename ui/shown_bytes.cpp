// Decoding a line's bytes for showing, with the marks of the text boxes.
#include "ui/shown_bytes.h"

#include "ui/whitespace_marks.h"
#include "util/windows1252.h"

namespace tagfeger {

QString ShownBytes(std::string_view bytes, TextEncoding encoding) {
  QString text;
  if (encoding == TextEncoding::Utf8) {
    text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } else {
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
      text += QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte))));
    }
  }
  text.replace(QLatin1Char('\t'), QString(kTabMark) + QString(kTabWidth - 1, QLatin1Char(' ')));
  text.replace(QLatin1Char('\r'), kCarriageReturnMark);
  text.replace(QLatin1Char('\n'), kLineFeedMark);
  return text;
}

}  // namespace tagfeger
