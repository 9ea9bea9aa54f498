// Tests of cutting a path into its folder and last name.
#include "util/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace tagfeger {
namespace {

// Trailing slashes are cut before the split, a leading run of slashes is the root, and a path
// without a slash lies in ".". Example: "site/sub//" gives folder "site/sub" and name "". A
// backslash is an ordinary character.
TEST(PathPartsTest, FolderAndNameOfEveryShapeOfPath) {
  const struct {
    const char* rule;
    std::string path;
    std::string folder;
    std::string name;
  } cases[] = {
      {"AFileInAFolder", "/home/u/a.htm", "/home/u", "a.htm"},
      {"AFileAtTheRootLiesInTheRoot", "/a.htm", "/", "a.htm"},
      {"TheRootItselfHasNoName", "/", "/", ""},
      {"ANameWithoutSlashLiesInTheCurrentFolder", "a.htm", ".", "a.htm"},
      {"TheEmptyPathLiesInTheCurrentFolder", "", ".", ""},
      {"ARelativePathKeepsItsFolder", "site/sub/a.htm", "site/sub", "a.htm"},
      {"ATrailingSlashNamesAFolderWithoutName", "site/sub/", "site/sub", ""},
      {"TrailingSlashesAreAllCut", "site/sub//", "site/sub", ""},
      {"ADoubledSlashBeforeTheNameIsOneSeparator", "site//a.htm", "site", "a.htm"},
      {"TwoSlashesAtTheStartAreTheRoot", "//a.htm", "/", "a.htm"},
      {"ADoubledSlashInsideTheFolderStays", "a//b/c", "a//b", "c"},
      {"ADotFileKeepsItsDot", "/u/.hidden", "/u", ".hidden"},
      {"ABackslashIsNoSeparator", "a\\b", ".", "a\\b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(FolderOf(c.path), c.folder);
    EXPECT_EQ(NameOf(c.path), c.name);
  }
}

// The results are views into the argument, not copies: "/srv/www/" is 9 characters, so the name
// starts at offset 9 and the folder at offset 0. The path must outlive both views.
TEST(PathPartsTest, TheViewsPointIntoThePath) {
  const std::string path = "/srv/www/index.html";
  EXPECT_EQ(NameOf(path).data(), path.data() + 9);
  EXPECT_EQ(FolderOf(path).data(), path.data());
}

}  // namespace
}  // namespace tagfeger
