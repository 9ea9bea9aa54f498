// The extension list from the options file and the test of paths against it.
#include "filelist/extension_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/ini_reader.h"
#include "tests/filelist/temp_tree.h"
#include "util/app_folder.h"

namespace tagfeger {
namespace {

using Entries = std::vector<std::string>;

// Pieces are split only at commas. Blanks are trimmed but tabs are not. Letters are lowered,
// including non-ASCII ones, and each piece gets a leading dot unless it has one; "*." before an
// ending is dropped, while a lone "*" stays as is. For example, ",htm," gives three pieces: ".",
// ".htm", ".". An empty value gives no entry at all.
TEST(ParseExtensionsTest, SplitsTrimsAndLowersEveryPiece) {
  const struct {
    const char* rule;
    std::string value;
    Entries entries;
  } cases[] = {
      {"default list",
       "htm,html,shtml,asp,php,php3",
       {".htm", ".html", ".shtml", ".asp", ".php", ".php3"}},
      {"blanks go and letters are lowered", " HTM , Php ", {".htm", ".php"}},
      {"tabs stay", "\thtm", {".\thtm"}},
      {"two commas give an empty piece", "htm,,php", {".htm", ".", ".php"}},
      {"commas at the ends give empty pieces", ",htm,", {".", ".htm", "."}},
      {"an entry with its own dot means the ending", ".htm", {".htm"}},
      {"a pattern for the ending means the ending", "*.HTM, *.php", {".htm", ".php"}},
      {"a lone star means every file", "htm,*", {".htm", "*"}},
      {"a star inside a piece is a letter", "h*m", {".h*m"}},
      {"a semicolon separates nothing", "htm;html", {".htm;html"}},
      {"an empty value gives no entry", "", {}},
      {"a lone blank gives one empty entry", " ", {"."}},
      {"non-ASCII letters are lowered", "\xC3\x84X", {".\xC3\xA4x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(ParseExtensions(c.value), c.entries);
  }
}

// Matching compares the tail of the whole path with each entry, ignoring case, not the text after
// the last dot. So "/a.b.htm" matches ".htm", ".php" misses "/a.php3", and a path shorter than the
// entry never matches.
TEST(MatchesExtensionTest, LooksAtTheEndOfTheWholePathIgnoringCase) {
  const Entries defaults = ParseExtensions(kDefaultExtensions);
  const struct {
    const char* rule;
    Entries list;
    std::string path;
    bool matches;
  } cases[] = {
      {"upper-case ending", defaults, "/web/INDEX.HTML", true},
      {"ending inside a longer one", defaults, "/web/index.xhtm", false},
      {"other ending", defaults, "/web/readme.txt", false},
      {".php does not take .php3, .php3 does", {".php"}, "/a.php3", false},
      {".php3 entry", defaults, "/a.php3", true},
      {"not the text after the last dot", {".htm"}, "/a.b.htm", true},
      {"a lone dot matches a path ending in a dot", {"."}, "/a.", true},
      {"double-dot entry", {"..htm"}, "/a.htm", false},
      {"double-dot entry on its own ending", {"..htm"}, "/a..htm", true},
      {"path shorter than the entry", {".shtml"}, "html", false},
      {"path equal to the entry", {".htm"}, ".HTM", true},
      {"empty list matches nothing", {}, "/a.htm", false},
      {"the star entry matches every path", {".htm", "*"}, "/Makefile", true},
      {"case folding beyond ASCII", {".\xC3\xA4"}, "/a.\xC3\x84", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(MatchesExtension(c.path, c.list), c.matches);
  }
}

// A missing file, section or key falls back to the default list. Section and key names match in
// any case, and a present but empty value yields an empty list.
TEST(LoadExtensionsTest, ReadsTheListFromTheOptionsFileOrFallsBackToTheDefault) {
  const Entries defaults = {".htm", ".html", ".shtml", ".asp", ".php", ".php3"};
  const struct {
    const char* rule;
    const char* content;  // nullptr: no options file
    Entries entries;
  } cases[] = {
      {"no options file", nullptr, defaults},
      {"no section Include", "[Other]\nExtensions=txt\n", defaults},
      {"no key Extensions", "[Include]\nExt=txt\n", defaults},
      {"own list", "[include]\nextensions = TXT, md\n", {".txt", ".md"}},
      {"empty value accepts nothing", "[Include]\nExtensions=\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const TempTree tree;
    if (c.content != nullptr) tree.AddFile("options.ini", c.content);
    ExtensionFilter filter;
    filter.Load(tree.Path("options.ini"));
    // OptionsFile records the given path even when no file exists there.
    EXPECT_EQ(filter.OptionsFile(), tree.Path("options.ini"));
    EXPECT_EQ(filter.Extensions(), c.entries);
    // Of these lists only the default one starts with ".htm", so "/a.htm" must match just in the
    // cases that fall back.
    EXPECT_EQ(filter.Matches("/a.htm"), !c.entries.empty() && c.entries[0] == ".htm");
  }
}

// Without Load the filter has no file and no entries. Loading one filter leaves another untouched.
TEST(LoadExtensionsTest, NothingLoadedAcceptsNothingAndFiltersKeepTheirOwnLists) {
  const TempTree tree;
  tree.AddFile("options.ini", "[Include]\nExtensions=txt\n");
  ExtensionFilter unloaded;
  ExtensionFilter loaded;
  loaded.Load(tree.Path("options.ini"));
  EXPECT_TRUE(unloaded.OptionsFile().empty());
  EXPECT_FALSE(unloaded.Matches("/a.htm"));
  EXPECT_TRUE(loaded.Matches("/a.txt"));
  EXPECT_FALSE(loaded.Matches("/a.htm"));
}

// What "&Opt. öffnen" writes into a new options file reads back as the default list, and its
// first line is a comment that explains it.
TEST(LoadExtensionsTest, TheDefaultOptionsTextReadsBackAsTheDefaultList) {
  // The default options text starts with a "; " comment line and uses bare newlines. It must read
  // back both as parsed entries and as the raw ini string.
  const std::string text = DefaultOptionsText();
  EXPECT_TRUE(text.starts_with("; "));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  TempTree tree;
  tree.AddFile("options.ini", text);
  ExtensionFilter filter;
  filter.Load(tree.Path("options.ini"));
  EXPECT_EQ(filter.Extensions(), ParseExtensions(kDefaultExtensions));
  EXPECT_EQ(ReadIniString("Include", "Extensions", "", tree.Path("options.ini")),
            kDefaultExtensions);
}

// Load without an argument appends "options.ini" directly to AppFolder().
TEST(LoadExtensionsTest, WithoutArgumentUsesOptionsIniInTheProgramFolder) {
  ExtensionFilter filter;
  filter.Load();
  EXPECT_EQ(filter.OptionsFile(), AppFolder() + "options.ini");
  EXPECT_FALSE(filter.Extensions().empty());
}

}  // namespace
}  // namespace tagfeger
