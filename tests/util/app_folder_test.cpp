// Tests of the program folder as the running test binary sees it.
#include "util/app_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "util/file_exists.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

TEST(AppFolderTest, NamesTheFolderOfTheRunningBinary) {
  const std::string folder = AppFolder();
  // The build folder may lie behind a symbolic link; the system reports the resolved path.
  const std::string expected =
      AddBackslash(std::filesystem::canonical(TAGFEGER_TEST_BINARY_DIR).string());
  EXPECT_EQ(folder, expected);
  EXPECT_TRUE(FileExists(folder + TAGFEGER_TEST_BINARY_NAME));
}

TEST(AppFolderTest, EndsWithExactlyOneSeparator) {
  const std::string folder = AppFolder();
  ASSERT_GE(folder.size(), 2u);
  EXPECT_EQ(folder.back(), kPathSeparator);
  EXPECT_NE(folder[folder.size() - 2], kPathSeparator);
}

}  // namespace
}  // namespace tagfeger
