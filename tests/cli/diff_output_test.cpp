// The diffs of a dry run come out first row first, whether they waited in memory or in the
// temporary file.
#include "cli/diff_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tagfeger::cli {
namespace {

// One file's text before and after the change, with the spans the diff is built from.
struct Changed {
  std::string path, before, after;
  std::vector<ReplacedSpan> spans;
};

// "alt" replaced by "neu" on the given line (1 to 3) of a three-line file.
Changed OneChange(const std::string& path, int line) {
  // Builds "eins", "zwei", "drei", one per line, with "alt" before and "neu" after in place of the
  // chosen word.
  Changed file{path, {}, {}, {}};
  const char* words[] = {"eins", "zwei", "drei"};
  for (int i = 1; i <= 3; ++i) {
    if (i == line) {
      file.spans.push_back({file.before.size(), 3, file.after.size(), 3});
      file.before += "alt\n";
      file.after += "neu\n";
    } else {
      file.before += std::string(words[i - 1]) + "\n";
      file.after += std::string(words[i - 1]) + "\n";
    }
  }
  return file;
}

// Lets the output write into an anonymous temporary file and reads everything back: lseek to the
// end gives the size, and pread reads from offset 0 without moving the file position.
std::string Written(DiffOutput& output) {
  std::FILE* sink = std::tmpfile();
  EXPECT_NE(sink, nullptr);
  if (sink == nullptr) return {};
  EXPECT_TRUE(output.WriteTo(::fileno(sink)).Ok());
  std::string text(static_cast<std::size_t>(::lseek(::fileno(sink), 0, SEEK_END)), '\0');
  EXPECT_EQ(::pread(::fileno(sink), text.data(), text.size(), 0),
            static_cast<ssize_t>(text.size()));
  std::fclose(sink);
  return text;
}

TEST(DiffOutputTest, TheLastAddedComesFirstInMemoryAndSpilled) {
  // The run reports the list's last row first.
  const std::vector<Changed> reported = {OneChange("/work/site/c.htm", 3),
                                         OneChange("/work/site/b.htm", 2),
                                         OneChange("/elsewhere/a.htm", 1)};
  // Added as c, b, a but expected as a, b, c; "/elsewhere/a.htm" is not below "/work", so its
  // absolute name follows "a/" and gives "a//elsewhere/a.htm".
  const std::string expected =
      "--- a//elsewhere/a.htm\n+++ b//elsewhere/a.htm\n@@ -1,3 +1,3 @@\n-alt\n+neu\n zwei\n"
      " drei\n"
      "--- a/site/b.htm\n+++ b/site/b.htm\n@@ -1,3 +1,3 @@\n eins\n-alt\n+neu\n drei\n"
      "--- a/site/c.htm\n+++ b/site/c.htm\n@@ -1,3 +1,3 @@\n eins\n zwei\n-alt\n+neu\n";
  // Limits of 1 MiB, 0 and 100 bytes keep every diff in memory, send each to the temporary file,
  // or mix the two; all three must give the same text.
  const struct {
    const char* name;
    std::size_t memoryLimit;
  } cases[] = {{"all in memory", std::size_t{1} << 20},
               {"every piece spilled", 0},
               {"the first ones spilled", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiffOutput output("/work", kNoColours, c.memoryLimit);
    for (const Changed& file : reported) {
      output.Add(file.path, TransformedFile{file.before, file.after, file.spans, {}});
    }
    EXPECT_EQ(Written(output), expected);
  }
}

TEST(DiffOutputTest, NamesBelowTheFolderAreRelative) {
  // "/workshop" starts with "/work" but is not below it, a trailing "/" on the folder makes no
  // difference, and a path equal to the folder keeps its absolute name.
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/work/site/a.htm", "/work", "site/a.htm"},
      {"/work/site/a.htm", "/work/", "site/a.htm"},
      {"/workshop/a.htm", "/work", "/workshop/a.htm"},
      {"/a.htm", "/", "a.htm"},
      {"/work", "/work", "/work"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DiffName(c.path, c.folder), c.name) << c.path << " in " << c.folder;
  }
}

}  // namespace
}  // namespace tagfeger::cli
