// The find on real temporary folders: lines and columns, failures, a stop, the proximity read
// in the unchanged document, and nothing written.
#include "run/find_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "run/run_messages.h"
#include "run/transform_file.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

// Records what a find tells its sink, each occurrence with the line LineOf gives for it.
class RecordingSink : public FindSink {
 public:
  // One record per FileFound call. The span is copied into a vector so the record keeps the
  // occurrences after the call returns.
  struct Found {
    std::string path;
    std::vector<FoundOccurrence> occurrences;
    std::vector<std::string> lines;
  };

  void FileFound(const std::string& path, std::string_view content,
                 std::span<const FoundOccurrence> occurrences) override {
    Found found{path, {occurrences.begin(), occurrences.end()}, {}};
    for (const FoundOccurrence& occurrence : occurrences) {
      found.lines.emplace_back(LineOf(content, occurrence));
    }
    found_.push_back(std::move(found));
    // events_ keeps every callback in call order, so a test can check how found, failed,
    // passed-over and empty files interleave.
    events_.push_back("found " + path);
  }
  void FileFailed(const std::string& path, const FileStatus& status) override {
    failed_.emplace_back(path, status);
    events_.push_back("failed " + path);
  }
  void FilePassedOver(const std::string& path, std::string_view reason) override {
    events_.push_back("passed over " + path + ": " + std::string(reason));
  }
  void FileWithoutOccurrences(const std::string& path) override {
    events_.push_back("none in " + path);
  }
  // Called between the cases of a table test, so each case sees only its own callbacks.
  void Clear() {
    found_.clear();
    failed_.clear();
    events_.clear();
  }

  std::vector<Found> found_;
  std::vector<std::pair<std::string, FileStatus>> failed_;
  std::vector<std::string> events_;
};

// The settings as one value, patterns included (the scripted view has no pattern switch).
class FixedSettings : public RunSettingsSource {
 public:
  RunSettings settings;
  [[nodiscard]] RunSettings CurrentRunSettings() const override { return settings; }
};

class FindRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The default search for tests that set no other; each case may overwrite it.
    settings_.settings.searchText = "alt";
  }
  FindRunResult Find(const std::vector<fs::path>& paths, const FindRunOptions& options = {}) {
    std::vector<std::string> rows;
    for (const fs::path& path : paths) rows.push_back(path.string());
    // view_ serves as the row source and as three parts of the find's context. files_ reads the
    // real disk, and sink_ receives the results.
    view_.SetRows(rows);
    return RunFind({view_, settings_, view_, view_, files_, sink_}, options);
  }

  FixedSettings settings_;
  SystemFileOperations files_;
  RecordingSink sink_;
};

TEST_F(FindRunTest, LinesCountLineFeedsAndColumnsCountBytesFromTheLineStart) {
  struct Case {
    const char* rule;
    std::string content;
    std::vector<FoundOccurrence> expected;  // offset, length, line, column
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"LF lines",
       "eins\nalt zwei\n\nx alt\n",
       {{5, 3, 2, 1}, {17, 3, 4, 3}},
       {"alt zwei", "x alt"}},
      {"a CR LF line is one line and its CR is no part of the line's text",
       "eins\r\nzwei alt\r\n\r\nalt\r\n",
       {{11, 3, 2, 6}, {18, 3, 4, 1}},
       {"zwei alt", "alt"}},
      {"no newline at the end", "a\nb alt", {{4, 3, 2, 3}}, {"b alt"}},
      {"several on one line, each with its own column",
       "x\nalt-ALT alt\n",
       {{2, 3, 2, 1}, {6, 3, 2, 5}, {10, 3, 2, 9}},
       {"alt-ALT alt", "alt-ALT alt", "alt-ALT alt"}},
      {"the first byte of the file", "alt", {{0, 3, 1, 1}}, {"alt"}},
      {"a multibyte letter before it counts its bytes",
       "\xc3\xa4 alt\n",
       {{3, 3, 1, 4}},
       {"\xc3\xa4 alt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    sink_.Clear();
    const fs::path file = File("a.htm", c.content);
    const FindRunResult result = Find({file});
    ASSERT_EQ(sink_.found_.size(), 1u);
    EXPECT_EQ(sink_.found_[0].occurrences, c.expected);
    EXPECT_EQ(sink_.found_[0].lines, c.lines);
    // The run's totals agree with what the sink was told.
    EXPECT_EQ(result.occurrences, static_cast<std::int64_t>(c.expected.size()));
    EXPECT_EQ(result.filesWithOccurrences, 1);
  }
}

TEST_F(FindRunTest, AFileThatCannotBeReadIsReportedAndTheRestSearchedInListOrder) {
  const fs::path a = File("a.htm", "alt");
  // Never created, so reading it fails as not found.
  const fs::path gone = dir_ / "site" / "gone.htm";  // listed, then removed
  const fs::path folder = dir_ / "site" / "folder.htm";
  fs::create_directory(folder);
  // A pipe under a listed name: refused before it is read, never waited on.
  const fs::path pipe = dir_ / "site" / "pipe.htm";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path b = File("b.htm", "nichts");
  const fs::path c = File("c.htm", "alt alt");

  const FindRunResult result = Find({a, gone, folder, pipe, b, c});

  // Failures are reported where they stand in the list, and the files after them are still
  // searched in order.
  EXPECT_EQ(sink_.events_,
            (std::vector<std::string>{"found " + a.string(), "failed " + gone.string(),
                                      "failed " + folder.string(), "failed " + pipe.string(),
                                      "none in " + b.string(), "found " + c.string()}));
  ASSERT_EQ(sink_.failed_.size(), 3u);
  // Each failure keeps its own kind: not found for the missing file, EISDIR for the folder, EINVAL
  // for the pipe.
  EXPECT_EQ(sink_.failed_[0].second.kind, FileErrorKind::NotFound);
  EXPECT_EQ(sink_.failed_[1].second.code, EISDIR);
  EXPECT_EQ(sink_.failed_[2].second.code, EINVAL);
  // searched counts only a, b and c; the three failures are counted apart, so searched plus failed
  // gives all six rows.
  EXPECT_EQ(result.searched, 3);
  EXPECT_EQ(result.failed, 3);
  EXPECT_EQ(result.filesWithOccurrences, 2);
  // One occurrence in a and two in c.
  EXPECT_EQ(result.occurrences, 3);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(view_.PanelText(kMessagePanel),
            "Suche beendet: 3 Fundstellen in 2 Dateien; 3 nicht durchsuchbar.");
}

TEST_F(FindRunTest, AStopEndsTheFindAfterTheFileInHand) {
  std::vector<fs::path> files;
  for (int i = 0; i < 40; ++i) files.push_back(File("f" + std::to_string(100 + i) + ".htm", "alt"));
  FindRunOptions options;
  // True once two files have been reported. The result shows searched 2, so the stop is checked
  // between files and ends the run before a third is reported.
  options.shouldStop = [this] { return sink_.found_.size() == 2; };

  const FindRunResult result = Find(files, options);

  EXPECT_TRUE(result.stopped);
  ASSERT_EQ(sink_.found_.size(), 2u);
  // The second file reported is files[1], so no file was dropped before the stop took effect.
  EXPECT_EQ(sink_.found_[1].path, files[1].string());
  EXPECT_EQ(result.searched, 2);
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Suche gestoppt: 2 Fundstellen in 2 Dateien.");
}

TEST_F(FindRunTest, BinaryAndUtf16FilesArePassedOverUnlessBinaryOnesAreAsked) {
  // The (pointer, length) constructor keeps the NUL byte that marks the file as binary; a plain
  // literal would end at it.
  const fs::path binary = File("bild.htm", std::string("alt\0alt", 7));
  // FF FE is the UTF-16 little-endian byte order mark.
  const fs::path utf16 = File("utf16.htm",
                              "\xFF\xFE"
                              "alt");
  const FindRunResult skipped = Find({binary, utf16});
  EXPECT_EQ(skipped.passedOver, 2);
  EXPECT_EQ(skipped.occurrences, 0);
  EXPECT_EQ(sink_.events_.front(),
            "passed over " + binary.string() + ": " + std::string(messages::kBinaryFile));

  sink_.Clear();
  FindRunOptions options;
  options.searchBinaryFiles = true;
  // Asking for binary files finds both "alt"s around the NUL. The UTF-16 file is still passed
  // over, so passedOver drops from 2 to 1.
  const FindRunResult searched = Find({binary, utf16}, options);
  EXPECT_EQ(searched.occurrences, 2);
  EXPECT_EQ(searched.passedOver, 1);
}

// Each check refuses before any file is read: started is false, exactly one message box appears,
// and the sink hears nothing.
TEST_F(FindRunTest, ChecksRefuseAFindWithTheRunsMessages) {
  const fs::path a = File("a.htm", "alt");
  struct Case {
    const char* rule;
    std::string search;
    ReplaceMode mode;
    bool pattern;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {"no search text", "", ReplaceMode::ModeTextHtml, false, messages::kNoSearchText},
      {"angle brackets in mode text", "<p>", ReplaceMode::ModeText, false,
       messages::kAngleBracketsInTextMode},
      {"an invalid pattern", "(alt", ReplaceMode::ModeTextHtml, true,
       "Das Suchmuster ist ungültig: missing closing parenthesis (bei Zeichen 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    settings_.settings.searchText = c.search;
    settings_.settings.mode = c.mode;
    settings_.settings.pattern = c.pattern;
    // Boxes are counted before each case, because the fake view keeps the boxes of earlier cases.
    const std::size_t boxes = view_.MessageBoxes().size();
    const FindRunResult result = Find({a});
    EXPECT_FALSE(result.started);
    ASSERT_EQ(view_.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(view_.MessageBoxes().back().text, c.message);
    EXPECT_TRUE(sink_.events_.empty());
  }
}

// Replacing "x" by "y" makes the second "x" qualify through the "y" just written; a find reads
// the document as it is, where no "y" stands within 2 bytes of the second "x".
TEST_F(FindRunTest, TheProximityConditionReadsTheUnchangedDocument) {
  const fs::path a = File("a.htm", "yx x");
  settings_.settings = RunSettings{"x", "y", "y", true, true, true, 2, ReplaceMode::ModeTextHtml};
  const FindRunResult result = Find({a});
  ASSERT_EQ(sink_.found_.size(), 1u);
  EXPECT_EQ(sink_.found_[0].occurrences, (std::vector<FoundOccurrence>{{1, 1, 1, 2}}));
  EXPECT_EQ(result.occurrences, 1);

  std::string replaced;
  bool changed = false;
  std::string_view passedOver;
  std::int64_t replacements = 0;
  ASSERT_TRUE(TransformFile(a.string(), "yx x", {"x", "y", {}},
                            FileSettings::From(settings_.settings), false, {}, nullptr, replaced,
                            changed, passedOver, replacements)
                  .Ok());
  // TransformFile replaces the first x, so by the time the second x is checked, a "y" stands at
  // offset 1.
  EXPECT_EQ(replaced, "yy y") << "the replace run reads the document as changed so far";
}

// A find finds exactly what the replace run replaces, in every mode, with whole words, case
// ignored and patterns: the spans of both agree.
TEST_F(FindRunTest, EveryModeFindsWhatTheRunWouldReplace) {
  // "alt" stands in an attribute, in text, in a comment, in PHP, in a script and in a tag, and a
  // stray "<" and ">" stand in the text, so the modes differ in which ones count.
  const std::string page =
      "<p title=\"Alt alt\">alt Alte <!-- alt --></p>\r\n<?php $alt = 1; ?><script>alt</script>"
      "<b>ALT</b> x < alt > y\n";
  struct Case {
    const char* rule;
    ReplaceMode mode;
    bool wholeWords, pattern;
    std::string search;
  };
  const std::vector<Case> cases = {
      {"all", ReplaceMode::ModeTextHtml, false, false, "alt"},
      {"text", ReplaceMode::ModeText, false, false, "alt"},
      {"html", ReplaceMode::ModeHtml, false, false, "alt"},
      {"visible", ReplaceMode::ModeVisible, false, false, "alt"},
      {"visible, whole words", ReplaceMode::ModeVisible, true, false, "alt"},
      {"a pattern in mode text", ReplaceMode::ModeText, false, true, "a(l)t\\w*"},
      {"a pattern in mode html", ReplaceMode::ModeHtml, true, true, "alt|ALT"},
  };
  const fs::path a = File("a.htm", page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    sink_.Clear();
    settings_.settings.searchText = c.search;
    settings_.settings.mode = c.mode;
    settings_.settings.wholeWords = c.wholeWords;
    settings_.settings.pattern = c.pattern;
    (void)Find({a});

    // The cache is passed only for pattern cases; plain text searches get nullptr.
    PatternCache patterns;
    std::string replaced;
    bool changed = false;
    std::string_view passedOver;
    std::int64_t replacements = 0;
    std::vector<ReplacedSpan> spans;
    // Spans are asked for. Their oldOffset and oldLength locate each replacement in the unchanged
    // page, so they can be compared one to one with the find's offsets and lengths.
    ASSERT_TRUE(TransformFile(a.string(), page, {c.search, "#", {}},
                              FileSettings::From(settings_.settings), true, {},
                              c.pattern ? &patterns : nullptr, replaced, changed, passedOver,
                              replacements, &spans)
                    .Ok());
    // Every case must find something, so two empty results cannot agree by chance.
    ASSERT_FALSE(spans.empty());
    ASSERT_EQ(sink_.found_.size(), 1u);
    std::vector<std::pair<std::size_t, std::size_t>> found, expected;
    for (const FoundOccurrence& o : sink_.found_[0].occurrences)
      found.emplace_back(o.offset, o.length);
    for (const ReplacedSpan& s : spans) expected.emplace_back(s.oldOffset, s.oldLength);
    EXPECT_EQ(found, expected);
  }
}

// What a file is as far as anyone could tell it was touched.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Records inode, size, and modification and change times to the nanosecond for each entry. lstat
  // does not follow links. The change time moves even on a change of metadata only, so any write,
  // replacement or rename shows.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    // An entry that vanished between listing and lstat is left out.
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    entries[entry.path().string()] =
        std::to_string(info.st_ino) + " " + std::to_string(info.st_size) + " " +
        std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
        std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
  }
  return entries;
}

TEST_F(FindRunTest, NothingIsWrittenNeitherFilesNorTheLog) {
  const fs::path a = File("a.htm", "alt\r\nalt");
  const fs::path b = File("b.htm", "nichts");
  // The log may exist from the fixture or not. The check is only that the find does not change
  // that.
  const bool logBefore = fs::exists(dir_ / "Tagfeger.txt");
  const std::map<std::string, std::string> before = Snapshot(dir_);
  // File times have a granularity; a write in the same tick would keep them.
  ::usleep(20'000);

  const FindRunResult result = Find({a, b});

  EXPECT_EQ(result.occurrences, 2);
  EXPECT_EQ(Snapshot(dir_), before);
  EXPECT_EQ(fs::exists(dir_ / "Tagfeger.txt"), logBefore);
  EXPECT_EQ(ReadFile(a), "alt\r\nalt");
}

TEST_F(FindRunTest, AListFindsEachOfItsSearchTextsInTheFileAsItIs) {
  // The second pair's search exists only after the first pair's replacement: a find sees the
  // file as it is. The pattern row finds by its pattern; occurrences come in document order.
  const fs::path a = File("a.htm", "Tel. 0815 Alpha\nalpha Beta\n");
  settings_.settings.pairs = {
      {"alpha", "Beta", false}, {"Beta AG", "x", false}, {R"(Tel\. \d+)", "y", true}};
  const FindRunResult result = Find({a});
  EXPECT_EQ(result.occurrences, 3);
  ASSERT_EQ(sink_.found_.size(), 1u);
  const std::vector<FoundOccurrence>& found = sink_.found_[0].occurrences;
  ASSERT_EQ(found.size(), 3u);
  // The pattern pair is listed last but found first: occurrences are sorted by offset, not by
  // pair.
  EXPECT_EQ(found[0].offset, 0u);
  EXPECT_EQ(found[0].length, 9u);
  EXPECT_EQ(found[1].offset, 10u);
  EXPECT_EQ(found[2].offset, 16u);
  EXPECT_EQ(found[2].line, 2);

  // A pair with no search text is refused before the find starts, and the message names the list
  // line given as the pair's fourth value, 7.
  settings_.settings.pairs = {{"alt", "x", false}, {"", "y", false, 7}};
  sink_.Clear();
  EXPECT_FALSE(Find({a}).started);
  ASSERT_FALSE(view_.MessageBoxes().empty());
  EXPECT_TRUE(view_.MessageBoxes().back().text.starts_with("Ersetzungsliste, Zeile 7: "));
}

}  // namespace
}  // namespace tagfeger
