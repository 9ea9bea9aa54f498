// Process-level tests of the filter: the built tagfeger-cli transforms standard input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"

namespace tagfeger::cli::testing {
namespace {

using namespace std::string_literals;

// Bytes that a careless filter would lose or change: NUL, CR, CR LF, control characters,
// invalid UTF-8, a lone ">" and an unclosed tag.
const std::string kAwkwardDocument = "a\0b\r\nc\rd\x01\x1F\x7F\xFF\xFE\xC3(<b>x</b> a < b >c <i"s;

// One filter run: rule labels the SCOPED_TRACE, args are the command line, input is fed to
// standard input, and expected must equal standard output byte for byte.
struct FilterCase {
  const char* rule;
  std::vector<std::string> args;
  std::string input;
  std::string expected;
};

class FilterProcessTest : public ::testing::Test {
 protected:
  // Each case must exit with 0 and leave standard error empty, so a warning on an otherwise
  // correct run still fails the case.
  void ExpectCases(const std::vector<FilterCase>& cases) {
    for (const FilterCase& c : cases) {
      SCOPED_TRACE(c.rule);
      const ChildResult result = RunCliOnInput(c.args, c.input, scratch_);
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.out, c.expected);
    }
  }

  TempFolder scratch_;
};

// With no match, every mode and encoding must return the awkward bytes unchanged: the NUL, the
// lone CR, the invalid UTF-8 and the unclosed "<i". Empty input must give empty output.
TEST_F(FilterProcessTest, DocumentWithoutMatchPassesThroughByteForByte) {
  ExpectCases({
      {"mode all", {"--search", "zzz"}, kAwkwardDocument, kAwkwardDocument},
      {"mode text", {"--search", "zzz", "--mode", "text"}, kAwkwardDocument, kAwkwardDocument},
      {"mode html", {"--search", "zzz", "--mode", "html"}, kAwkwardDocument, kAwkwardDocument},
      {"windows-1252, exact",
       {"--search=zzz", "--encoding=windows-1252", "--match-case"},
       kAwkwardDocument,
       kAwkwardDocument},
      {"empty document", {"--search", "a"}, "", ""},
  });
}

TEST_F(FilterProcessTest, OptionsReachTheEngine) {
  // Radius example: in "y..x" the x begins 3 bytes after its y and is replaced with radius 3. In
  // "y...x" it begins 4 after and stays. Encoding example: with windows-1252, the bytes E4 and C4
  // fold together, but the UTF-8 pair C3 A4 is a different sequence and is left alone. Under
  // UTF-8, a lone E4 is invalid and matches only itself.
  ExpectCases({
      {"mode all is the default and replaces everywhere",
       {"--search", "b", "--replace", "X"},
       "<b>b</b> b",
       "<X>X</X> X"},
      {"mode text replaces only between tags",
       {"--search", "b", "--replace", "X", "--mode=text"},
       "<b>b</b> b",
       "<b>X</b> X"},
      {"mode html replaces only inside tags",
       {"--search", "b", "--replace", "X", "--mode=html"},
       "<b>b</b> b",
       "<X>b</X> b"},
      {"mode visible leaves server code alone",
       {"--search", "Widget", "--replace", "Baustein", "--mode", "visible"},
       "<?php $f = new WP_Widget_Factory(); ?><p>Widget</p>",
       "<?php $f = new WP_Widget_Factory(); ?><p>Baustein</p>"},
      {"whole words only",
       {"--search", "Python", "--replace", "P", "--word"},
       "CPython Python Py_SetPythonHome",
       "CPython P Py_SetPythonHome"},
      {"no replacement deletes", {"--search", "b"}, "abc", "ac"},
      {"case is ignored by default",
       {"--search", "foo", "--replace", "bar"},
       "FOO Foo foo",
       "bar bar bar"},
      {"match case",
       {"--search", "foo", "--replace", "bar", "--match-case"},
       "FOO Foo foo",
       "FOO Foo bar"},
      {"radius needs the near term close by",
       {"--search", "x", "--replace", "Z", "--near", "y", "--radius", "3"},
       "y..x y...x",
       "y..Z y...x"},
      {"radius 0 drops the condition",
       {"--search", "x", "--replace", "Z", "--radius", "0"},
       "y..x y...x",
       "y..Z y...Z"},
      {"radius 0 is no condition in mode text either",
       {"--search", "x", "--replace", "Z", "--radius", "0", "--mode", "text"},
       "x",
       "Z"},
      {"utf-8 folds code points",
       {"--search", "\xC3\x84", "--replace", "ae"},
       "\xC3\xA4 \xC3\x84",
       "ae ae"},
      {"windows-1252 folds the byte E4 with C4",
       {"--search", "\xC4", "--replace", "ae", "--encoding", "windows-1252"},
       "\xE4 \xC4 \xC3\xA4",
       "ae ae \xC3\xA4"},
      {"utf-8 leaves invalid bytes to match only themselves",
       {"--search", "\xC4", "--replace", "ae"},
       "\xE4 \xC4",
       "\xE4 ae"},
      {"windows-1252 with match case keeps E4",
       {"--search", "\xC4", "--replace", "ae", "--encoding", "windows-1252", "--match-case"},
       "\xE4 \xC4",
       "\xE4 ae"},
  });
}

TEST_F(FilterProcessTest, TermFilesAreUsedAsRawBytes) {
  // The s suffix keeps the embedded NUL; a plain literal would stop the file's content before it.
  const std::string search = scratch_.WriteFile("search", "a\r\n\0b"s);
  const std::string replace = scratch_.WriteFile("replace", "\0\xFF\n"s);
  const std::string empty = scratch_.WriteFile("empty", "");
  const std::string near = scratch_.WriteFile("near", "<p>\n");
  // The search term "a\r\n\0b" also matches "A\r\n\0B", because case is ignored, but not "a\r\nb",
  // which lacks the NUL. The near term "<p>\n" with radius 4 lets the x 4 bytes after it be
  // replaced, while "<p>x" holds no newline and is skipped.
  ExpectCases({
      {"search file with CR LF and NUL",
       {"--search-file", search, "--replace", "R"},
       "x a\r\n\0b y a\r\nb z A\r\n\0B"s,
       "x R y a\r\nb z R"},
      {"replace file inserted as it is",
       {"--search", "b", "--replace-file", replace},
       "abc",
       "a\0\xFF\nc"s},
      {"empty replace file deletes", {"--search=b", "--replace-file=" + empty}, "abc", "ac"},
      {"near file keeps its newline",
       {"--search", "x", "--replace", "Z", "--near-file", near, "--radius", "4"},
       "<p>\nx <p>x",
       "<p>\nZ <p>x"},
  });
}

// An HTML-like document of `lines` lines; every thousandth line holds `word`. Large ones
// exceed the engine's output chunk, so the result reaches standard output in several writes.
std::string LargeDocument(std::size_t lines, std::string_view word) {
  // The reserve of 48 bytes a line is an estimate of one line's length; a longer document only
  // reallocates.
  std::string document;
  document.reserve(lines * 48);
  for (std::size_t line = 0; line < lines; ++line) {
    document += "<p class=\"row\">filler text line ";
    document += std::to_string(line);
    document += (line % 1000 == 0) ? word : std::string_view("hay");
    document += "</p>\r\n";
  }
  return document;
}

// Only the two sizes are reported, so a failure does not print documents of several megabytes; for
// the same reason the callers compare with EXPECT_TRUE(==) and not EXPECT_EQ.
std::string SizeMismatch(const ChildResult& result, const std::string& expected) {
  return "output differs; sizes " + std::to_string(result.out.size()) + " and " +
         std::to_string(expected.size());
}

TEST_F(FilterProcessTest, LargeDocumentFromAFileIsStreamedWhole) {
  const std::string input = LargeDocument(300000, "needle");
  const std::string expected = LargeDocument(300000, "pin");
  // --match-case is harmless here because every occurrence is already lower case.
  const ChildResult result =
      RunCliOnInput({"--search", "needle", "--replace", "pin", "--match-case"}, input, scratch_);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out == expected) << SizeMismatch(result, expected);
}

TEST_F(FilterProcessTest, LargeDocumentFromAPipeIsReadToTheEnd) {
  const std::string input = LargeDocument(80000, "needle");
  const std::string expected = LargeDocument(80000, "pin");
  std::array<int, 2> pipeFds = {-1, -1};
  // Both ends get O_CLOEXEC so that neither end survives an exec on its own.
  ASSERT_EQ(::pipe2(pipeFds.data(), O_CLOEXEC), 0);
  // The writer feeds the pipe while the child runs; the child's output goes to a file, so
  // neither side can block the other.
  std::thread writer([&] {
    std::string_view rest = input;
    while (!rest.empty()) {
      // write may accept only part of the rest, so the loop advances by n. A failing write (n <=
      // 0) ends the feed early, and the output comparison then fails.
      const ssize_t n = ::write(pipeFds[1], rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::close(pipeFds[1]);
  });
  const ChildResult result =
      RunCliProcess({"--search", "NEEDLE", "--replace", "pin"}, {.input = pipeFds[0]}, scratch_);
  // The writer is joined before the read end is closed. Its own close of the write end is what
  // gives the child end of file.
  writer.join();
  ::close(pipeFds[0]);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out == expected) << SizeMismatch(result, expected);
}

// Standard input from a regular file is read into one buffer of the file's size, and the
// result is streamed rather than held whole. The budget is two and a half times the
// document, counted above the program's resident memory for an empty document.
TEST_F(FilterProcessTest, PeakMemoryForAFileOnStandardInputStaysWithinBudget) {
  const std::string input = LargeDocument(1100000, "needle");
  const std::vector<std::string> args = {"--search", "needle", "--replace", "pin"};
  // The empty document gives the resident memory that every run needs, so only the growth caused
  // by the document is charged to the budget.
  const ChildResult baseline = RunCliOnInput(args, "", scratch_);
  const ChildResult result = RunCliOnInput(args, input, scratch_);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out == LargeDocument(1100000, "pin"));
  // For example, a peak of 150000 KiB against an empty-document peak of 20000 KiB gives 130000 ×
  // 1024 bytes, which must not exceed 2.5 times input.size().
  const double extraBytes = static_cast<double>(result.maxRssKb - baseline.maxRssKb) * 1024.0;
  EXPECT_LE(extraBytes, 2.5 * static_cast<double>(input.size()))
      << "peak " << result.maxRssKb << " KiB, empty document " << baseline.maxRssKb
      << " KiB, document " << input.size() / 1024 << " KiB";
}

}  // namespace
}  // namespace tagfeger::cli::testing
