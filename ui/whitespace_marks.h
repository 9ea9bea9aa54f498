// The marks that make tabs and line breaks visible, as the window's text boxes show them.
#pragma once

#include <QChar>
#include <QString>

namespace tagfeger {

// The text boxes draw a tab as an arrow and a line's end as a pilcrow (Qt's text layout with
// ShowTabsAndSpaces and ShowLineAndParagraphSeparators), in the colour of the text. Where text
// is shown from bytes (the preview), the same characters stand in for the bytes, and a
// carriage return, which a text box never keeps, gets the control picture "CR" before the
// pilcrow of its line feed.
inline constexpr QChar kTabMark{0x2192};             // →
inline constexpr QChar kLineFeedMark{0x00B6};        // ¶
inline constexpr QChar kCarriageReturnMark{0x240D};  // ␍
// A tab keeps the width it had when it was shown as blanks: the mark and three blanks.
inline constexpr int kTabWidth = 4;

// `text` on one line, each tab, carriage return and line break (a line feed, or the paragraph
// separator a text box may hand out) shown by its mark: for lists, menus and tooltips.
inline QString WithWhitespaceMarks(QString text) {
  text.replace(QLatin1Char('\t'), kTabMark);
  text.replace(QLatin1Char('\r'), kCarriageReturnMark);
  text.replace(QLatin1Char('\n'), kLineFeedMark);
  text.replace(QChar::ParagraphSeparator, kLineFeedMark);
  return text;
}

}  // namespace tagfeger
