// Handing a file to the desktop's opener: one argument, no shell in between.
#include "ui/desktop_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace tagfeger {
namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments into a
// file, and restores PATH afterwards.
class FakeOpener {
 public:
  FakeOpener()
      : folder_(std::filesystem::temp_directory_path() /
                ("tagfeger-opener-" + std::to_string(::getpid()))),
        report_((folder_ / "report.txt").string()) {
    std::filesystem::create_directories(folder_ / "bin");
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    const std::filesystem::path opener = folder_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                 report_ + ".part' && mv '" + report_ + ".part' '" + report_ +
                                 "'\n";
    ::chmod(opener.c_str(), 0755);
    setenv("PATH", ((folder_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() {
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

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
  std::filesystem::path folder_;
  std::string report_;
  std::string oldPath_;
};

TEST(DesktopOpenTest, PassesAnAbsolutePathAsOneArgumentWithoutAShell) {
  const FakeOpener opener;
  const std::string path = "/d/a b;$(touch x) 'q' \"z\".htm";
  EXPECT_TRUE(OpenWithDesktop(path));
  EXPECT_EQ(opener.Report(), "1\n" + path + "\n");
}

TEST(DesktopOpenTest, KeepsARelativePathFromReadingAsAnOption) {
  const FakeOpener opener;
  EXPECT_TRUE(OpenWithDesktop("-n.htm"));
  EXPECT_EQ(opener.Report(), "1\n./-n.htm\n");
}

}  // namespace
}  // namespace tagfeger
