// A fixture for process tests of tagfeger-cli on files and folders: a private copy of the
// program (so that options.ini and the default log beside it belong to the test), a work folder
// to build trees in, and a scratch folder for captured output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"

namespace tagfeger::cli::testing {

struct TreeFile {
  std::string path;  // relative to the work folder
  std::string bytes;
};

// The bytes of the file at `path`; empty when it cannot be read.
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& path);

// The last line of `text`, without its newline.
[[nodiscard]] std::string LastLine(const std::string& text);

class CliTreeTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The absolute path of `relative` in the work folder.
  [[nodiscard]] std::string At(const std::string& relative) const;
  // Writes each file, with the folders it needs.
  void Write(const std::vector<TreeFile>& files) const;
  // Runs the program copy with the work folder as the current folder; standard input is
  // /dev/null unless `fds` says otherwise.
  ChildResult Run(const std::vector<std::string>& args, const ChildFds& fds = {});

  TempFolder programFolder_;
  TempFolder work_;
  TempFolder scratch_;
  std::filesystem::path program_;
};

}  // namespace tagfeger::cli::testing
