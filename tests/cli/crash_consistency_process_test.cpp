// tagfeger-cli killed with SIGKILL in the middle of a run: every file is wholly old or wholly
// new, and the next run leaves no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// Together 30 × 100 = 3000 pages; a page's number is folder * kFilesPerFolder + file, so folder 2,
// file 5 is page 205, and numbers run from 0 to 2999.
constexpr int kFolders = 30;
constexpr int kFilesPerFolder = 100;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which no
// page equals, so Inspect counts it as broken.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A page of a few KiB in which "alt" stands a few times; its number makes every file unique.
std::string OldPage(int number) {
  std::string page = "<html><body><h1>Seite " + std::to_string(number) + " alt</h1>\n";
  for (int line = 0; line < 40; ++line) {
    page += "<p>Zeile " + std::to_string(line) + ": Text ohne das Wort, nur Füllung.</p>\n";
    if (line % 13 == 0) page += "<p>alt und alt</p>\n";
  }
  return page + "</body></html>\n";
}

std::string NewPage(int number) {
  std::string page = OldPage(number);
  // Each "alt" becomes "neu"; the next search starts at the spot just replaced, which now reads
  // "neu", so it moves on to the following hit, and the loop ends when none is left.
  for (std::size_t at = page.find("alt"); at != std::string::npos; at = page.find("alt", at)) {
    page.replace(at, 3, "neu");
  }
  return page;
}

// The path is root/teilF/seiteN.html, where N is the file's index within its folder (0 to 99), not
// the page number.
fs::path PagePath(const fs::path& root, int folder, int file) {
  return root / ("teil" + std::to_string(folder)) / ("seite" + std::to_string(file) + ".html");
}

// Starts the program copy in scratch/program with all three standard streams on /dev/null and
// returns its pid, or -1 if posix_spawn fails; the test reads none of the child's output and
// watches the log and the tree instead.
pid_t StartCli(const TempFolder& scratch, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = ProgramIn(scratch.Path() / "program").string();
  argv.push_back(program.data());
  // posix_spawn takes char* arguments, so the const args are copied and argv points into the copy,
  // which lives until the function returns.
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// What one look at the tree finds after a kill.
struct TreeState {
  int oldFiles = 0;
  int newFiles = 0;
  std::vector<std::string> broken;        // neither old nor new
  std::vector<std::string> leftovers;     // temporary files
  std::vector<std::string> badLeftovers;  // temporary files that are no complete new version
};

// Sorts each of the 3000 expected pages into old, new or broken by comparing its bytes with both
// generated versions, then walks the whole tree for temporary files.
TreeState Inspect(const fs::path& root) {
  TreeState state;
  for (int folder = 0; folder < kFolders; ++folder) {
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const int number = folder * kFilesPerFolder + file;
      const std::string bytes = ReadBytes(PagePath(root, folder, file));
      if (bytes == OldPage(number)) {
        ++state.oldFiles;
      } else if (bytes == NewPage(number)) {
        ++state.newFiles;
      } else {
        state.broken.push_back(PagePath(root, folder, file).string());
      }
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // Any name holding ".tagfeger-" counts as a temporary file; the log is not looked at, as it
    // lies in scratch, beside root.
    if (name.find(".tagfeger-") == std::string::npos) continue;
    state.leftovers.push_back(entry.path().string());
    // ".seiteN.html.tagfeger-PID-XXXXXXXX" holds the whole new version of seiteN.html.
    const std::string base = name.substr(1, name.find(".tagfeger-") - 1);
    const int folder = std::stoi(entry.path().parent_path().filename().string().substr(4));
    const int file = std::stoi(base.substr(5));
    // A leftover must equal the complete new page; anything else is listed as bad.
    if (ReadBytes(entry.path()) != NewPage(folder * kFilesPerFolder + file)) {
      state.badLeftovers.push_back(entry.path().string());
    }
  }
  return state;
}

TEST(CrashConsistencyTest, KilledRunsLeaveEveryFileOldOrNewAndTheNextRunCleansUp) {
  const TempFolder scratch;
  const fs::path root = scratch.Path() / "site";
  // The old tree is built once; later rounds run on whatever the previous kill left, so old pages
  // dwindle from round to round.
  for (int folder = 0; folder < kFolders; ++folder) {
    fs::create_directories(root / ("teil" + std::to_string(folder)));
    for (int file = 0; file < kFilesPerFolder; ++file) {
      std::ofstream(PagePath(root, folder, file), std::ios::binary)
          << OldPage(folder * kFilesPerFolder + file);
    }
  }
  // The log lies beside the tree, not inside it, so its growth can be watched without it counting
  // as a page or a leftover.
  const std::vector<std::string> args = {
      "--search",   "alt", "--replace", "neu", "--log", (scratch.Path() / "log.txt").string(),
      root.string()};

  std::mt19937 random(std::random_device{}());
  int killsMidRun = 0;
  int leftoversSeen = 0;
  // At most 12 rounds, and none after 5 kills have hit a tree that was part new, part old.
  for (int round = 0; round < 12 && killsMidRun < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path log = scratch.Path() / "log.txt";
    // Size of the shared log, or 0 while it does not exist yet.
    const auto logSize = [&log] {
      std::error_code error;
      const auto size = fs::file_size(log, error);
      return error ? 0 : static_cast<std::uintmax_t>(size);
    };
    // Growth is measured from the size before this round, as every round uses the same log path.
    const std::uintmax_t before = logSize();
    const pid_t child = StartCli(scratch, args);
    ASSERT_GT(child, 0);
    // The kill comes at a random moment after the first file was replaced (the log names each
    // one as it is done), while the run goes on: the intake before it is of no interest here.
    const auto start = std::chrono::steady_clock::now();
    // Polls every half millisecond until the log has grown by 400 bytes or 20 seconds have passed;
    // the kill follows either way.
    while (logSize() < before + 400 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A further random wait of 0 to 0.5 s spreads the kills over different points of the run.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 500'000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, so Inspect sees the tree only once the process is gone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const TreeState state = Inspect(root);
    EXPECT_TRUE(state.broken.empty()) << state.broken.front();
    EXPECT_TRUE(state.badLeftovers.empty()) << state.badLeftovers.front();
    // At most one temporary file may survive a kill.
    EXPECT_LE(state.leftovers.size(), 1u) << "only the file in flight may be left";
    leftoversSeen += static_cast<int>(state.leftovers.size());
    // A round counts only when the child died by a signal and both old and new pages remain, so
    // the kill came while the run was part-way through the tree.
    if (WIFSIGNALED(status) && state.oldFiles > 0 && state.newFiles > 0) ++killsMidRun;
    if (state.oldFiles == 0) break;  // the run got through before the kill
  }
  // RecordProperty stores both counts in the test's report; only killsMidRun is checked, and only
  // for being above 0.
  RecordProperty("KillsMidRun", killsMidRun);
  RecordProperty("LeftoversSeen", leftoversSeen);

  // A last run without a kill must exit 0, turn every remaining page new and leave no temporary
  // file from the kills.
  const pid_t last = StartCli(scratch, args);
  ASSERT_GT(last, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(last, &status, 0), last);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const TreeState state = Inspect(root);
  EXPECT_EQ(state.newFiles, kFolders * kFilesPerFolder);
  EXPECT_TRUE(state.leftovers.empty()) << state.leftovers.front();
  EXPECT_GT(killsMidRun, 0) << "no kill came while files were being replaced";
}

}  // namespace
}  // namespace tagfeger::cli::testing
