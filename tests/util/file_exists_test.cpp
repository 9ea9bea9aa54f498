// Tests of the plain-file test on real files, folders and links in a temporary folder.
#include "util/file_exists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tagfeger {
namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh temporary folder, which TearDown removes with everything in it, so
// files and links from one test never reach another.
class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX of the pattern in place and creates the folder; a null
    // result fails the test before dir_ is set.
    std::string pattern = (fs::temp_directory_path() / "file_exists_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing inside TearDown; a failed cleanup is
    // ignored.
    fs::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream is flushed and closed at the end of the statement, so the one-byte file
  // exists before the next line runs.
  void WriteFile(const std::string& name) const { std::ofstream(dir_ / name) << "x"; }

  fs::path dir_;
};

// Builds one entry of each kind and checks them in a table. The expected results are true only for
// a regular file, reached directly or through a link, whose own last name does not start with a
// dot.
TEST_F(FileExistsTest, OnlyVisibleRegularFilesCount) {
  WriteFile("page.htm");
  WriteFile("read_only.htm");
  // With owner read only, the file still counts: no write access is needed.
  fs::permissions(dir_ / "read_only.htm", fs::perms::owner_read);
  WriteFile(".hidden");
  fs::create_directory(dir_ / "folder");
  fs::create_directory(dir_ / ".hidden_folder");
  WriteFile(".hidden_folder/inner.htm");
  fs::create_symlink(dir_ / "page.htm", dir_ / "link_to_file");
  fs::create_symlink(dir_ / ".hidden", dir_ / "link_to_hidden");
  fs::create_symlink(dir_ / "page.htm", dir_ / ".hidden_link");
  // The link points at a name that is never created.
  fs::create_symlink(dir_ / "gone.htm", dir_ / "dangling_link");
  fs::create_symlink(dir_ / "folder", dir_ / "link_to_folder");
  // A fifo exists on disk but is not a regular file.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);

  const struct {
    const char* rule;
    std::string path;
    bool expected;
  } cases[] = {
      {"PlainFile", Path("page.htm"), true},
      {"ReadOnlyFile", Path("read_only.htm"), true},
      {"FileInHiddenFolderCounts", Path(".hidden_folder/inner.htm"), true},
      {"DotDotOnTheWayCounts", Path("folder/../page.htm"), true},
      {"LinkToFileCounts", Path("link_to_file"), true},
      {"LinkNameDecidesNotTarget", Path("link_to_hidden"), true},
      {"HiddenFile", Path(".hidden"), false},
      {"HiddenLinkToFile", Path(".hidden_link"), false},
      {"Folder", Path("folder"), false},
      {"FolderWithTrailingSeparator", Path("folder/"), false},
      {"LinkToFolder", Path("link_to_folder"), false},
      {"DanglingLink", Path("dangling_link"), false},
      {"MissingFile", Path("gone.htm"), false},
      {"FileUsedAsFolder", Path("page.htm/inner.htm"), false},
      {"FileWithTrailingSeparator", Path("page.htm/"), false},
      {"Fifo", Path("pipe"), false},
      {"NulByteDoesNotCutThePathShort", Path("page.htm") + std::string("\0.x", 3), false},
      {"NameTooLong", Path(std::string(5000, 'a')), false},
      {"EmptyPath", "", false},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the rule to any failure message, so a failing row names itself.
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(FileExists(c.path), c.expected);
  }
}

TEST_F(FileExistsTest, BareNamesAreLookedUpInTheCurrentFolder) {
  WriteFile("page.htm");
  WriteFile(".hidden");
  const fs::path previous = fs::current_path();
  // The current folder is process-wide, so it is restored right after both calls and before
  // TearDown removes dir_.
  fs::current_path(dir_);
  const bool plain = FileExists("page.htm");
  const bool hidden = FileExists(".hidden");
  fs::current_path(previous);
  EXPECT_TRUE(plain);
  EXPECT_FALSE(hidden);
}

}  // namespace
}  // namespace tagfeger
