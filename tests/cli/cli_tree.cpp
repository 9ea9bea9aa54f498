// The tree fixture of the file-mode process tests.
#include "cli_tree.h"

#include <fstream>
#include <sstream>

namespace tagfeger::cli::testing {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Drops one trailing newline, then takes what follows the last one. When there is none, rfind
// returns npos and npos + 1 wraps to 0, so the whole text is returned; "x\ny\n" gives "y".
std::string LastLine(const std::string& text) {
  const std::string body = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
  return body.substr(body.rfind('\n') + 1);
}

// The program is linked into a folder of its own, so the files it writes beside itself stay out of
// the work tree.
void CliTreeTest::SetUp() { program_ = ProgramIn(programFolder_.Path()); }

std::string CliTreeTest::At(const std::string& relative) const {
  return (work_.Path() / relative).string();
}

void CliTreeTest::Write(const std::vector<TreeFile>& files) const {
  for (const TreeFile& file : files) {
    // Missing parent folders are created first, so a relative path may name nested folders.
    fs::create_directories(fs::path(At(file.path)).parent_path());
    std::ofstream(At(file.path), std::ios::binary | std::ios::trunc) << file.bytes;
  }
}

// Runs that program copy with the work tree as its current folder, keeping capture files in the
// scratch folder.
ChildResult CliTreeTest::Run(const std::vector<std::string>& args, const ChildFds& fds) {
  return RunCliProcess(args, fds, scratch_, {program_.string(), work_.Path()});
}

}  // namespace tagfeger::cli::testing
