// The readable form of path bytes, whether a path lies inside a folder, and the character
// counting used for INI values.
#include "filelist/path_text.h"

#include <gtest/gtest.h>

namespace tagfeger {
namespace {

// Bytes that do not form valid UTF-8 are read one by one as Windows-1252, and bytes that are
// undefined there become U+FFFD.
TEST(DisplayPathTest, ShowsEveryPathAsValidUtf8) {
  const struct {
    const char* rule;
    std::string path;
    std::string shown;
  } cases[] = {
      {"valid UTF-8 stays as it is", "/d/\xC3\xA4rger \xE2\x82\xAC.htm",
       "/d/\xC3\xA4rger \xE2\x82\xAC.htm"},
      {"a Latin letter byte reads as Windows-1252", "/d/caf\xE9.htm", "/d/caf\xC3\xA9.htm"},
      {"the euro byte reads as Windows-1252", "/d/\x80.htm", "/d/\xE2\x82\xAC.htm"},
      {"an undefined byte becomes U+FFFD", "/d/\x81.htm", "/d/\xEF\xBF\xBD.htm"},
      {"a cut sequence is read byte by byte", "/d/\xC3", "/d/\xC3\x83"},
      {"an overlong form is invalid", "/\xC0\xAF", "/\xC3\x80\xC2\xAF"},
      {"an encoded surrogate is invalid", "/\xED\xA0\x80", "/\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(DisplayPath(c.path), c.shown);
  }
}

// Containment is judged by whole path components, letter case counts, and the root folder contains
// every path.
TEST(LiesInsideTest, ComparesWholePathComponents) {
  const struct {
    const char* rule;
    const char* path;
    const char* folder;
    bool inside;
  } cases[] = {
      {"the folder itself", "/site", "/site", true},
      {"a file in it", "/site/a.htm", "/site", true},
      {"deeper down", "/site/sub/a.htm", "/site", true},
      {"a sibling whose name begins alike", "/site2/a.htm", "/site", false},
      {"a sibling named alike", "/site2", "/site", false},
      {"a shorter name", "/sit", "/site", false},
      {"the folder above", "/", "/site", false},
      {"anything in the root", "/etc/passwd", "/", true},
      {"letter case counts", "/Site/a.htm", "/site", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(LiesInside(c.path, c.folder), c.inside);
  }
}

TEST(Utf8PrefixBytesTest, CountsCodePointsAndLoneBytesAsOneCharacterEach) {
  const std::string text =
      "a\xC3\xA4\xE2\x82\xAC\xFF"
      "b";
  // The text holds characters of one, two and three bytes, a lone byte and a final letter. The
  // byte counts 3, 6 and 7 grow by the length of each character in turn.
  EXPECT_EQ(Utf8PrefixBytes(text, 0), 0u);
  EXPECT_EQ(Utf8PrefixBytes(text, 2), 3u);
  EXPECT_EQ(Utf8PrefixBytes(text, 3), 6u);
  EXPECT_EQ(Utf8PrefixBytes(text, 4), 7u);
  // A count beyond the text gives its whole length.
  EXPECT_EQ(Utf8PrefixBytes(text, 99), text.size());
}

}  // namespace
}  // namespace tagfeger
