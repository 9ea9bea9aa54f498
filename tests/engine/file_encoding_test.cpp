// How a file's encoding is decided, and the typed texts encoded for it.
#include "engine/file_encoding.h"

#include <gtest/gtest.h>

namespace tagfeger {
namespace {

TEST(FileEncodingTest, DetectsTheEncodingFromTheBytes) {
  struct Case {
    const char* rule;
    std::string bytes;
    TextEncoding expected;
  } cases[] = {
      {"byte order mark", "\xEF\xBB\xBFplain", TextEncoding::Utf8},
      {"valid UTF-8 with umlaut",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       TextEncoding::Utf8},
      {"invalid UTF-8",
       "Gr\xF6\xDF"
       "e",
       TextEncoding::Windows1252},
      {"invalid even with a UTF-8 meta tag", "<meta charset=\"utf-8\">\xE4",
       TextEncoding::Windows1252},
      {"ASCII without declaration", "<p>plain</p>", TextEncoding::Utf8},
      {"ASCII declared Latin-1",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
       "charset=ISO-8859-1\">",
       TextEncoding::Windows1252},
      {"ASCII declared windows-1252", "<meta charset='windows-1252'>", TextEncoding::Windows1252},
      {"ASCII declared UTF-8", "<meta charset=utf-8>", TextEncoding::Utf8},
      {"declaration after 1024 bytes is not read",
       std::string(1100, ' ') + "<meta charset=iso-8859-1>", TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(DetectEncoding(c.bytes), c.expected);
  }
}

TEST(FileEncodingTest, EncodesTypedTextForWindows1252OrRefuses) {
  EXPECT_EQ(EncodeText("\xE2\x82\xAC \xC3\xA4 \xE2\x80\x9E", TextEncoding::Windows1252),
            std::optional<std::string>("\x80 \xE4 \x84"));
  EXPECT_EQ(EncodeText("\xC5\x82", TextEncoding::Windows1252), std::nullopt);
  EXPECT_EQ(EncodeText("\xC5\x82", TextEncoding::Utf8), std::optional<std::string>("\xC5\x82"));
  EXPECT_EQ(EncodeText("\xFF", TextEncoding::Utf8), std::nullopt) << "typed text is UTF-8";
}

}  // namespace
}  // namespace tagfeger
