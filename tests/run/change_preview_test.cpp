// What a dry run hands to the preview: each file that would change, once, with its row, and
// the new content rebuilt from a fresh read only while the file is still the one previewed.
#include "run/change_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/replace_command.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

class ChangePreviewTest : public RunTest {
 protected:
  // Runs the replace over view_'s rows as a dry run and returns what the collector gathered, in
  // the order the run handed the files over.
  std::vector<PreviewEntry> Preview() {
    PreviewCollector collector(view_);
    ReplaceRunOptions options;
    // With writeFiles false, nothing reaches the disk. Each file the run would change goes to the
    // collector through onTransformed instead.
    options.writeFiles = false;
    options.onTransformed = [&collector](const std::string& path, const TransformedFile& file) {
      collector.Add(path, file);
    };
    const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
    EXPECT_TRUE(result.started);
    return collector.Take();
  }
};

TEST_F(ChangePreviewTest, EachFileThatWouldChangeComesOnceWithItsRowInListOrder) {
  std::vector<std::string> rows;
  std::vector<std::string> expected;
  // More files than the read-ahead holds, so that files come both ways.
  for (int i = 1; i <= 30; ++i) {
    // Every third file (3, 6, …, 30) holds no "alt", so 20 of the 30 files are expected, in the
    // order they are listed.
    const bool changes = i % 3 != 0;
    rows.push_back(
        File("f" + std::to_string(i) + ".htm", changes ? "<p>alt Alt</p>\n" : "<p/>\n").string());
    if (changes) expected.push_back(rows.back());
  }
  view_.SetRows(rows);
  const std::vector<std::string> logBefore = LogLines();

  const std::vector<PreviewEntry> entries = Preview();

  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].path);
    EXPECT_EQ(entries[i].path, expected[i]);
    // position counts rows from 1, so row position - 1 must be the entry's own path.
    EXPECT_EQ(rows.at(static_cast<std::size_t>(entries[i].position - 1)), entries[i].path);
    EXPECT_EQ(entries[i].replacements, 2u);
    // Both "alt" and "Alt" are replaced, so inserted holds the new text of the two replacements
    // one after the other.
    EXPECT_EQ(entries[i].inserted, "neuneu");
    EXPECT_EQ(ReadFile(entries[i].path), "<p>alt Alt</p>\n") << "a preview writes nothing";
  }
  EXPECT_EQ(LogLines(), logBefore) << "a preview logs nothing";
}

TEST_F(ChangePreviewTest, ContentIsRebuiltOnlyForTheFileAsPreviewed) {
  const struct {
    const char* rule;
    std::string content;
    std::string changeTo;  // empty: left alone; "-": removed
    bool ok;
    std::string after;
  } cases[] = {
      {"untouched: the bytes the run would write", "alt\r\nund ALT, Alt\r\n", "", true,
       "neu\r\nund neu, neu\r\n"},
      {"saved by another program since", "<p>alt</p>", "<p>alt und mehr</p>", false, ""},
      {"removed since", "<p>alt</p>", "-", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path path = File("a.htm", c.content);
    view_.SetRows({path.string()});
    const std::vector<PreviewEntry> entries = Preview();
    ASSERT_EQ(entries.size(), 1u);
    // The file is removed or rewritten after the preview, so LoadPreviewContent has to see that it
    // is no longer the file recorded in the entry.
    if (c.changeTo == "-") {
      fs::remove(path);
    } else if (!c.changeTo.empty()) {
      WriteFile(path, c.changeTo);
    }
    PreviewContent content;
    const FileStatus status = LoadPreviewContent(RealFileOperations(), entries[0], content);
    EXPECT_EQ(status.Ok(), c.ok) << status.ErrorText();
    // before and after are only compared when the load succeeded. The changed and removed cases
    // must fail.
    if (c.ok) {
      EXPECT_EQ(content.before, c.content);
      EXPECT_EQ(content.after, c.after);
      // One span each for "alt", "ALT" and "Alt" in the untouched case.
      EXPECT_EQ(content.spans.size(), 3u);
    }
  }
}

}  // namespace
}  // namespace tagfeger
