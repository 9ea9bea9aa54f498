// Decoding a line's bytes for showing, with the marks of the text boxes.
#include "ui/shown_bytes.h"

#include <algorithm>

#include "ui/whitespace_marks.h"
#include "util/windows1252.h"

namespace tagfeger {
namespace {

bool IsMarked(QChar c) {
  return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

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
  // Most lines hold no tab and end in one break: one scan tells, and only then is it rebuilt.
  if (std::none_of(text.cbegin(), text.cend(), IsMarked)) return text;
  QString shown;
  shown.reserve(text.size() + kTabWidth);
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      shown += kTabMark;
      shown += QString(kTabWidth - 1, QLatin1Char(' '));
    } else if (c == QLatin1Char('\r')) {
      shown += kCarriageReturnMark;
    } else if (c == QLatin1Char('\n')) {
      shown += kLineFeedMark;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace tagfeger
