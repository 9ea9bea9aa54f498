// Process tests of tagfeger-cli on files that are no text for it: a NUL byte in the first 8 KiB
// (a picture with an .html name) or a UTF-16 byte order mark passes a file over with its
// reason, on standard error and in the log; --binary edits the NUL files all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

class BinaryProcessTest : public CliTreeTest {};

const std::string kPicture = std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR alt", 20);
const std::string kUtf16 = std::string(
    "\xFF\xFE"
    "a\0l\0t\0",
    8);
// The NUL byte lies beyond the first 8 KiB: text as far as the rule looks.
const std::string kLateNul = "alt" + std::string(8192, ' ') + std::string(1, '\0');

TEST_F(BinaryProcessTest, BinaryAndUtf16FilesArePassedOverWithTheirReason) {
  struct Case {
    const char* rule;
    bool binaryOption;
    const char* pictureAfter;  // "alt" replaced by "neu" or not
    int changed;
  };
  const std::vector<Case> cases = {
      {"passed over by default", false, "alt", 2},
      {"--binary edits the NUL file, never the UTF-16 one", true, "neu", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/bild.html", kPicture},
           {"site/utf16.htm", kUtf16},
           {"site/late.htm", kLateNul},
           {"site/text.htm", "alt"}});
    std::filesystem::remove(At("run.log"));
    std::vector<std::string> args = {"--search", "alt",     "--replace", "neu",
                                     "--log",    "run.log", "site"};
    if (c.binaryOption) args.emplace_back("--binary");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string picture = kPicture;
    picture.replace(picture.size() - 3, 3, c.pictureAfter);
    EXPECT_EQ(ReadBytes(At("site/bild.html")), picture);
    EXPECT_EQ(ReadBytes(At("site/utf16.htm")), kUtf16);
    EXPECT_EQ(ReadBytes(At("site/late.htm")), "neu" + kLateNul.substr(3));
    EXPECT_EQ(ReadBytes(At("site/text.htm")), "neu");
    EXPECT_EQ(LastLine(result.err),
              "Ersetzen beendet: " + std::to_string(c.changed) + " Dateien verändert.");
    const std::string utf16Line =
        "Übergangen, UTF-16-Datei (Byte Order Mark): " + At("site/utf16.htm");
    const std::string binaryLine =
        "Übergangen, Binärdatei (NUL-Byte in den ersten 8 KiB): " + At("site/bild.html");
    const std::string log = ReadBytes(At("run.log"));
    EXPECT_NE(result.err.find("tagfeger-cli: " + utf16Line + "\n"), std::string::npos)
        << result.err;
    EXPECT_NE(log.find(utf16Line + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(result.err.find(binaryLine) != std::string::npos, !c.binaryOption) << result.err;
    EXPECT_EQ(log.find(binaryLine) != std::string::npos, !c.binaryOption) << log;
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
