// How a file's encoding is decided, and the typed texts encoded for it.
#include "engine/file_encoding.h"

#include <gtest/gtest.h>

#include "engine/replace.h"

namespace tagfeger {
namespace {

// By these rows, a byte order mark or a UTF-8 meta declaration decides for UTF-8 whatever stray
// bytes follow. Without one, valid sequences are weighed against stray bytes: a tie gives
// Windows-1252, while more valid sequences give UTF-8, even against a Latin-1 declaration. A
// declaration decides only for pure ASCII, and only within the first 1024 bytes.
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
      {"a stray byte under a UTF-8 meta tag", "<meta charset=\"utf-8\">\xE4", TextEncoding::Utf8},
      {"a UTF-8 meta tag outweighs any number of stray bytes",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\xE4\xF6\xFC",
       TextEncoding::Utf8},
      {"one stray Latin-1 byte in a UTF-8 page",
       "f\xC3\xBCr Gr\xC3\xB6\xC3\x9F"
       "e \xE4",
       TextEncoding::Utf8},
      {"as many stray bytes as sequences", "f\xC3\xBCr \xE4", TextEncoding::Windows1252},
      {"mostly stray bytes",
       "f\xFCr Gr\xF6\xDF"
       "e \xC3\xA4",
       TextEncoding::Windows1252},
      {"valid UTF-8 outweighs a Latin-1 declaration", "<meta charset=iso-8859-1>\xC3\xA4",
       TextEncoding::Utf8},
      {"a byte order mark outweighs stray bytes", "\xEF\xBB\xBF\xE4\xF6", TextEncoding::Utf8},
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

// Typed text is UTF-8. For Windows-1252 each character is mapped to its byte, and a character with
// no byte there gives nullopt; for UTF-8, valid text passes unchanged and invalid input gives
// nullopt.
TEST(FileEncodingTest, EncodesTypedTextForWindows1252OrRefuses) {
  EXPECT_EQ(EncodeText("\xE2\x82\xAC \xC3\xA4 \xE2\x80\x9E", TextEncoding::Windows1252),
            std::optional<std::string>("\x80 \xE4 \x84"));
  EXPECT_EQ(EncodeText("\xC5\x82", TextEncoding::Windows1252), std::nullopt);
  EXPECT_EQ(EncodeText("\xC5\x82", TextEncoding::Utf8), std::optional<std::string>("\xC5\x82"));
  EXPECT_EQ(EncodeText("\xFF", TextEncoding::Utf8), std::nullopt) << "typed text is UTF-8";
}

TEST(FileEncodingTest, AStrayByteNeitherHidesUmlautsNorGetsLatin1Written) {
  // A UTF-8 page with one byte pasted from a Latin-1 source.
  const std::string page =
      "<p>f\xC3\xBCr Gr\xC3\xB6\xC3\x9F"
      "e \xE4</p>";
  // Valid sequences outnumber the one stray byte, so the page counts as UTF-8.
  const TextEncoding encoding = DetectEncoding(page);
  ASSERT_EQ(encoding, TextEncoding::Utf8);
  // Search and replacement are encoded for the page's encoding, so the capitals typed match the
  // small letters ignoring case, and the replacement is written as UTF-8, not as a Latin-1 byte.
  const std::optional<std::string> search = EncodeText("F\xC3\x9CR", encoding);
  const std::optional<std::string> replacement = EncodeText("\xC3\xA4", encoding);
  ASSERT_TRUE(search && replacement);
  EXPECT_EQ(ReplaceTagsOrText(page, *search, *replacement, ReplaceMode::ModeText,
                              Comparison{true, encoding}),
            "<p>\xC3\xA4 Gr\xC3\xB6\xC3\x9F"
            "e \xE4</p>");
  // Given as a raw byte without EncodeText, the stray byte is a search of its own and matches only
  // itself.
  EXPECT_EQ(ReplaceTagsOrText(page, "\xE4", "x", ReplaceMode::ModeText, Comparison{true, encoding}),
            "<p>f\xC3\xBCr Gr\xC3\xB6\xC3\x9F"
            "e x</p>")
      << "the stray byte matches itself";
}

}  // namespace
}  // namespace tagfeger
