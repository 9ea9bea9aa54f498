// The [Write] section of the options file: when each new file is flushed before its rename.
#include "filelist/write_options.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/filelist/temp_tree.h"

namespace tagfeger {
namespace {

TEST(SyncEachFileSettingTest, OnlySyncFileInSectionWriteFlushesEachFile) {
  const struct {
    const char* rule;
    const char* content;  // nullptr: no options file
    bool eachFile;
  } cases[] = {
      {"Sync=file", "[Write]\nSync=file\n", true},
      {"letter case is ignored", "[write]\nsync = FILE\n", true},
      {"another value flushes at the end", "[Write]\nSync=end\n", false},
      {"no key flushes at the end", "[Write]\nOther=file\n", false},
      {"the key in another section does not count", "[Include]\nSync=file\n", false},
      {"no options file flushes at the end", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case gets a fresh folder, so an options file from an earlier case cannot leak into the
    // next.
    const TempTree tree;
    // For the nullptr case no file is written, so the setting reads a path that does not exist.
    if (c.content != nullptr) tree.AddFile("options.ini", c.content);
    EXPECT_EQ(SyncEachFileSetting(tree.Path("options.ini")), c.eachFile);
  }
  // An empty path counts as no options file and gives false.
  EXPECT_FALSE(SyncEachFileSetting("")) << "no options file loaded yet";
}

TEST(SyncEachFileSettingTest, AnEditCountsFromTheNextCallOn) {
  const TempTree tree;
  tree.AddFile("options.ini", "[Write]\nSync=end\n");
  EXPECT_FALSE(SyncEachFileSetting(tree.Path("options.ini")));
  // AddFile overwrites the file, and the second call sees the new value, so the setting is read
  // from disk on each call and not kept from the first.
  tree.AddFile("options.ini", "[Write]\nSync=file\n");
  EXPECT_TRUE(SyncEachFileSetting(tree.Path("options.ini")));
}

}  // namespace
}  // namespace tagfeger
