// Real temporary folders, a scripted view and the log for the replace-run tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run/activity_log.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so CR LF pairs come back unchanged.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Binary mode writes the content byte for byte, with no line-break translation.
inline void WriteFile(const fs::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Splits at CR LF only: a lone LF stays inside its line, and text after the last CR LF is not
// returned, so "a\r\nb" gives just {"a"}.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  return lines;
}

class RunTest : public ::testing::Test {
 protected:
  // Each test gets its own folder named from the process id and the test name. The folder is
  // cleared first, so leftovers of an earlier run of the same test cannot interfere. The log is
  // opened there, and every test starts from the search "alt" and the replacement "neu".
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tagfeger-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "site");
    log_ = ActivityLog(dir_.string() + "/");
    log_.WriteLog("", (dir_ / "Tagfeger.txt").string(), true);
    view_.inputs.searchText = "alt";
    view_.inputs.replaceText = "neu";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the content under site and returns the full path; calling it again with the same name
  // overwrites the file.
  fs::path File(const std::string& name, std::string_view content) {
    const fs::path path = dir_ / "site" / name;
    WriteFile(path, content);
    return path;
  }
  std::vector<std::string> LogLines() const { return Lines(ReadFile(dir_ / "Tagfeger.txt")); }
  // The names in site, dot files included, sorted so that tests can compare them as one list.
  std::vector<std::string> SiteEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "site")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  ActivityLog log_;  // in dir_, as "Tagfeger.txt", from SetUp on
  FakeMainView view_;
};

}  // namespace tagfeger
