// The INI reader's answers for present, missing and odd entries, and the remembered file.
#include "filelist/ini_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/filelist/temp_tree.h"

namespace tagfeger {
namespace {

TEST(ReadIniStringTest, AnswersLikeTheWindowsProfileFunctions) {
  const struct {
    const char* rule;
    std::string content;
    std::string expected;
  } cases[] = {
      {"value of the key", "[Include]\nExtensions=htm,php\n", "htm,php"},
      {"section and key ignore letter case", "[iNCLUDE]\nEXTENSIONS=htm\n", "htm"},
      {"blanks around names and value go", "  [ Include ]  \n  Extensions \t=  a , b \t\n",
       "a , b"},
      {"CR LF line ends", "[Include]\r\nExtensions=htm\r\nOther=x\r\n", "htm"},
      {"byte order mark before the first section", "\xEF\xBB\xBF[Include]\nExtensions=htm\n",
       "htm"},
      {"empty value is empty, not the default", "[Include]\nExtensions=\n", ""},
      {"blank value is empty", "[Include]\nExtensions=   \n", ""},
      {"only the first '=' separates", "[Include]\nExtensions=a=b\n", "a=b"},
      {"first of two keys wins", "[Include]\nExtensions=one\nExtensions=two\n", "one"},
      {"last line without line end", "[Include]\nExtensions=htm", "htm"},
      {"missing key gives default", "[Include]\nOther=htm\n", "DEFAULT"},
      {"key in another section gives default", "[Exclude]\nExtensions=htm\n", "DEFAULT"},
      {"key before any section gives default", "Extensions=htm\n[Include]\n", "DEFAULT"},
      {"commented key gives default", "[Include]\n; Extensions=htm\n", "DEFAULT"},
      {"line without '=' is no key", "[Include]\nExtensions\n", "DEFAULT"},
      {"key of a later section of that name",
       "[Include]\nA=1\n[Other]\nB=2\n[include]\nExtensions=x\n", "x"},
  };
  // One tree serves all cases; each case rewrites options.ini before reading it.
  const TempTree tree;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    tree.AddFile("options.ini", c.content);
    // "DEFAULT" in an expectation shows that the reader found no entry and fell back to the
    // default.
    EXPECT_EQ(ReadIniString("Include", "Extensions", "DEFAULT", tree.Path("options.ini")),
              c.expected);
  }
}

// Trailing blanks of the default are cut and leading ones kept, so " htm,php  " becomes "
// htm,php".
TEST(ReadIniStringTest, MissingFileGivesTheDefaultWithoutTrailingBlanks) {
  const TempTree tree;
  EXPECT_EQ(ReadIniString("Include", "Extensions", " htm,php  ", tree.Path("absent.ini")),
            " htm,php");
  // A folder where the file should be is no file either.
  EXPECT_EQ(ReadIniString("Include", "Extensions", "htm", tree.Root()), "htm");
}

// An empty file argument reads the file named by this reader's last call that named one.
TEST(ReadIniStringTest, EmptyFileArgumentReadsTheRememberedFile) {
  const TempTree tree;
  tree.AddFile("first.ini", "[S]\nK=first\n");
  tree.AddFile("second.ini", "[S]\nK=second\n");
  IniReader reader;
  EXPECT_EQ(reader.ReadIniString("S", "K", "", tree.Path("first.ini")), "first");
  EXPECT_EQ(reader.ReadIniString("S", "K", "", ""), "first");
  EXPECT_EQ(reader.ReadIniString("S", "K", "", tree.Path("second.ini")), "second");
  EXPECT_EQ(reader.ReadIniString("S", "K", "", ""), "second");
  // The file is read again at every call, not kept in memory.
  tree.AddFile("second.ini", "[S]\nK=changed\n");
  // The value changes with the file, so the remembered file is reread at every call.
  EXPECT_EQ(reader.ReadIniString("S", "K", "", ""), "changed");
}

// Each reader remembers only the file named to it, and the free function remembers none.
TEST(ReadIniStringTest, EachReaderRemembersItsOwnFile) {
  const TempTree tree;
  tree.AddFile("first.ini", "[S]\nK=first\n");
  tree.AddFile("second.ini", "[S]\nK=second\n");
  IniReader one;
  IniReader other;
  EXPECT_EQ(one.ReadIniString("S", "K", "", tree.Path("first.ini")), "first");
  EXPECT_EQ(other.ReadIniString("S", "K", "none", ""), "none") << "nothing named to it yet";
  EXPECT_EQ(other.ReadIniString("S", "K", "", tree.Path("second.ini")), "second");
  EXPECT_EQ(one.ReadIniString("S", "K", "", ""), "first");
  EXPECT_EQ(ReadIniString("S", "K", "none", ""), "none")
      << "without a reader nothing is remembered";
}

TEST(ReadIniStringTest, LongValuesAreCutTo32766Characters) {
  const TempTree tree;
  std::string letters;
  // 40,000 two-byte letters make 80,000 bytes; the cut to 32766 characters keeps 65,532 bytes,
  // whole letters only.
  for (int i = 0; i < 40'000; ++i) letters += "\xC3\xA4";
  tree.AddFile("long.ini", "[S]\nK=" + letters + "\nL=" + std::string(32'766, 'y') + "\n");
  IniReader reader;
  const std::string value = reader.ReadIniString("S", "K", "", tree.Path("long.ini"));
  EXPECT_EQ(value, letters.substr(0, 2 * kIniValueMaxChars));  // 32766 two-byte letters
  static_assert(kIniValueMaxChars == 32'766);
  // A value of exactly 32766 one-byte characters is kept whole.
  EXPECT_EQ(reader.ReadIniString("S", "L", "", "").size(), 32'766u);
  // The default is cut the same way: 40,000 characters become 32766.
  EXPECT_EQ(reader.ReadIniString("S", "M", std::string(40'000, 'z'), "").size(), 32'766u);
}

}  // namespace
}  // namespace tagfeger
