// Handing a listed file to the desktop's opener: one argument, no shell in between.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "filelist/list_commands.h"
#include "tests/filelist/temp_tree.h"

namespace tagfeger {
namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments into a
// file, and restores PATH afterwards.
class FakeOpener {
 public:
  explicit FakeOpener(const TempTree& tree) : report_(tree.Path("report.txt")) {
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    tree.AddFile("bin/xdg-open", "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                     report_ + ".part' && mv '" + report_ + ".part' '" + report_ +
                                     "'\n");
    tree.SetMode("bin/xdg-open", 0755);
    setenv("PATH", (tree.Path("bin") + ":" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() { setenv("PATH", oldPath_.c_str(), 1); }

  // What the opener was given; waits for the detached process to write it.
  [[nodiscard]] std::string Report() const {
    for (int attempt = 0; attempt < 500; ++attempt) {
      std::ifstream file(report_);
      if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(the opener was not started)";
  }

 private:
  std::string report_;
  std::string oldPath_;
};

TEST(ShellEditFileTest, PassesAnAbsolutePathAsOneArgumentWithoutAShell) {
  const TempTree tree;
  const FakeOpener opener(tree);
  const std::string path = "/d/a b;$(touch x) 'q' \"z\".htm";
  ShellEditFile(path);
  EXPECT_EQ(opener.Report(), "1\n" + path + "\n");
}

TEST(ShellEditFileTest, KeepsARelativePathFromReadingAsAnOption) {
  const TempTree tree;
  const FakeOpener opener(tree);
  ShellEditFile("-n.htm");
  EXPECT_EQ(opener.Report(), "1\n./-n.htm\n");
}

}  // namespace
}  // namespace tagfeger
