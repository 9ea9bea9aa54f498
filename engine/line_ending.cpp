// Line break styles.
#include "engine/line_ending.h"

namespace tagfeger {

LineEnding DetectLineEnding(std::string_view bytes) {
  const std::size_t lineFeed = bytes.find('\n');
  // The lineFeed > 0 test keeps an LF at offset 0 from reading before the text, so such a document
  // counts as LF.
  return lineFeed != std::string_view::npos && lineFeed > 0 && bytes[lineFeed - 1] == '\r'
             ? LineEnding::CrLf
             : LineEnding::Lf;
}

std::string WithLineEnding(std::string_view text, LineEnding ending) {
  std::string result;
  // For CR LF, room for one added CR per eight bytes: 80 bytes reserve 90.
  result.reserve(text.size() + (ending == LineEnding::CrLf ? text.size() / 8 : 0));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // For "a\r\nb" in LF style the CR is skipped and the LF gives "a\nb".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // its LF follows
    if (c == '\n' && ending == LineEnding::CrLf) result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

}  // namespace tagfeger
