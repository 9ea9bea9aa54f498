// Process tests of tagfeger-cli in scripts: --files-from takes paths from a file or standard
// input, one per line or NUL-separated with -0, and -0 ends each name that --list and --dry-run
// print with a NUL byte, so that any name survives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

// Fixture over CliTreeTest with file names that would come out wrong if a list were split on
// newlines or blanks; each test writes them with WriteOddNames before it runs the program.
class FilesFromProcessTest : public CliTreeTest {
 protected:
  // Names a line-based list would break: a newline, a blank, a question mark.
  void WriteOddNames() const {
    // Every file starts as "alt". The first test names only three of them in its list, so
    // site/other.htm shows that nothing outside the list was touched.
    Write({{"site/line\nbreak.htm", "alt"},
           {"site/with blank.htm", "alt"},
           {"site/what?.htm", "alt"},
           {"site/other.htm", "alt"}});
  }
};

// find site -name '*.htm' -print0 | tagfeger-cli --files-from - -0 ...
TEST_F(FilesFromProcessTest, NulSeparatedPathsFromAFileOrStandardInputAreRunLikeOperands) {
  WriteOddNames();
  // The NULs are appended as single chars because a string literal would end at its first NUL. The
  // first name holds a newline, the third is built with At, and every entry, the last included,
  // ends with a NUL.
  const std::string list = std::string("site/line\nbreak.htm") + '\0' + "site/with blank.htm" +
                           '\0' + At("site/what?.htm") + '\0';
  const std::string listFile = scratch_.WriteFile("list", list);
  for (const bool fromInput : {false, true}) {
    SCOPED_TRACE(fromInput ? "standard input" : "a file");
    // Written again in each pass because the previous pass turned three files into "neu", and this
    // pass must find "alt" again.
    WriteOddNames();
    // Only the standard-input pass opens the list, as the child's input descriptor. O_CLOEXEC
    // keeps the descriptor from surviving an exec, and the parent closes its copy after the run.
    const int inputFd = fromInput ? ::open(listFile.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const ChildResult result = Run({"--search", "alt", "--replace", "neu", "--log", "run.log",
                                    "--files-from", fromInput ? "-" : listFile, "-0"},
                                   {inputFd, -1});
    if (inputFd >= 0) ::close(inputFd);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The count is 3, the number of listed names, and not 4: the unlisted file is not taken.
    EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 3 Dateien verändert.");
    for (const char* file : {"site/line\nbreak.htm", "site/with blank.htm", "site/what?.htm"}) {
      EXPECT_EQ(ReadBytes(At(file)), "neu") << file;
    }
    EXPECT_EQ(ReadBytes(At("site/other.htm")), "alt");
  }
}

// The list has an empty line between its two names, and only those two names show up in the first
// case's output.
TEST_F(FilesFromProcessTest, LinesAddToTheOperandsAndNulEndsTheNamesPrinted) {
  WriteOddNames();
  const std::string listFile =
      scratch_.WriteFile("list", "site/with blank.htm\n\nsite/what?.htm\n");
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    std::string out;
  };
  // In the first case the operand site/other.htm is printed first and then the two listed names,
  // which is the byte order of the names. The third case prints "with blank" before "what?",
  // although byte order ('h' < 'i') and its operands both put "what?" first.
  const std::vector<Case> cases = {
      {"--list, one name a line",
       {"--list", "--files-from", listFile, "site/other.htm"},
       At("site/other.htm") + "\n" + At("site/what?.htm") + "\n" + At("site/with blank.htm") +
           "\n"},
      {"--list -0 keeps a newline in a name",
       {"--list", "-0", "site"},
       At("site/line\nbreak.htm") + '\0' + At("site/other.htm") + '\0' + At("site/what?.htm") +
           '\0' + At("site/with blank.htm") + '\0'},
      {"--dry-run --null, in the order of the run",
       {"--dry-run", "--null", "--search", "alt", "site/what?.htm", "site/with blank.htm"},
       At("site/with blank.htm") + '\0' + At("site/what?.htm") + '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const ChildResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

// Both failures end with status 2 before any file is processed. The second check uses rfind at
// position 0 as a prefix test, so more text may follow the first line.
TEST_F(FilesFromProcessTest, UnreadableListIsAUsageErrorAndNullNeedsFiles) {
  const ChildResult missing =
      Run({"--search", "alt", "--files-from", (scratch_.Path() / "missing").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "tagfeger-cli: cannot read --files-from '" +
                             (scratch_.Path() / "missing").string() +
                             "': No such file or directory\n");
  const ChildResult filter = Run({"--search", "alt", "-0"});
  EXPECT_EQ(filter.exitCode, 2);
  EXPECT_EQ(filter.err.rfind("tagfeger-cli: --null needs a file or folder argument\n", 0), 0u)
      << filter.err;
}

}  // namespace
}  // namespace tagfeger::cli::testing
