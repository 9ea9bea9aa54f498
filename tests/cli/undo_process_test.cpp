// Process tests of tagfeger-cli's undo: --undo, --runs and --keep-mtime on real trees, the
// journal's place and count from options.ini, and a run killed mid-way that can still be undone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// Only text ended by '\n' becomes a line, and a trailing piece without one is dropped; empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Seconds are scaled in 64 bits: {1'500'000'000, 444'555'666} gives 1'500'000'000'444'555'666, far
// below the int64 limit of about 9.2·10¹⁸.
std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

class UndoProcessTest : public CliTreeTest {
 protected:
  [[nodiscard]] fs::path RunsFolder() const { return programFolder_.Path() / "runs"; }
  // The search and replacement come first, then any extra options, with "site" always as the last
  // argument.
  ChildResult Replace(const std::string& search, const std::string& replacement,
                      std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--search", search, "--replace", replacement};
    args.insert(args.end(), more.begin(), more.end());
    args.emplace_back("site");
    return Run(args);
  }
  void WriteOptions(const std::string& text) const {
    std::ofstream(programFolder_.Path() / "options.ini", std::ios::binary) << text;
  }
};

TEST_F(UndoProcessTest, UndoGivesBackTheTreeAndSaysHowManyFiles) {
  // Two files change and one does not, so the undo counts two. no-newline.html checks that a file
  // without a final newline comes back exact.
  Write({{"site/crlf.htm", "<p>alt</p>\r\n"},
         {"site/sub/no-newline.html", "alt"},
         {"site/unchanged.htm", "nichts"}});
  ASSERT_EQ(Replace("alt", "neu").exitCode, 0);
  ASSERT_EQ(ReadBytes(At("site/crlf.htm")), "<p>neu</p>\r\n");

  const ChildResult undo = Run({"--undo"});
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  EXPECT_EQ(LastLine(undo.err), "Rückgängig beendet: 2 Dateien wiederhergestellt.");
  EXPECT_EQ(ReadBytes(At("site/crlf.htm")), "<p>alt</p>\r\n");
  EXPECT_EQ(ReadBytes(At("site/sub/no-newline.html")), "alt");
  EXPECT_EQ(ReadBytes(At("site/unchanged.htm")), "nichts");
  const std::string log = ReadBytes(programFolder_.Path() / "Tagfeger.txt");
  EXPECT_NE(log.find("Wiederhergestellt: " + At("site/crlf.htm") + "\r\n"), std::string::npos);
  EXPECT_NE(log.find("Anzahl wiederhergestellter Dateien: 2\r\n"), std::string::npos);

  // A second undo of the same run is not an error: it exits 0 and says there is nothing to undo.
  const ChildResult again = Run({"--undo"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.err.find("wurde bereits rückgängig gemacht: Es gibt nichts rückgängig zu "
                           "machen."),
            std::string::npos)
      << again.err;
}

TEST_F(UndoProcessTest, AFileChangedSinceTheRunIsNamedAndExitsWithOne) {
  Write({{"site/a.htm", "alt a"}, {"site/b.htm", "alt b"}});
  ASSERT_EQ(Replace("alt", "neu").exitCode, 0);
  // b.htm is rewritten by hand after the run. The undo leaves it, names it, and exits 1, yet still
  // restores a.htm and counts one file.
  Write({{"site/b.htm", "von Hand geändert"}});
  const ChildResult undo = Run({"--undo"});
  EXPECT_EQ(undo.exitCode, 1);
  EXPECT_NE(
      undo.err.find("tagfeger-cli: Seit dem Lauf geändert, belassen: " + At("site/b.htm") + "\n"),
      std::string::npos)
      << undo.err;
  EXPECT_EQ(LastLine(undo.err), "Rückgängig beendet: 1 Dateien wiederhergestellt.");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt a");
  EXPECT_EQ(ReadBytes(At("site/b.htm")), "von Hand geändert");
}

TEST_F(UndoProcessTest, RunsListsNewestFirstAndUndoTakesAnId) {
  Write({{"site/a.htm", "eins"}, {"site/b.htm", "eins"}});
  ASSERT_EQ(Replace("eins", "zwei").exitCode, 0);
  ASSERT_EQ(Replace("zwei", "drei\tvier").exitCode, 0);
  ChildResult runs = Run({"--runs"});
  ASSERT_EQ(runs.exitCode, 0) << runs.err;
  std::vector<std::string> lines = Lines(runs.out);
  // --runs prints one tab-separated row per run, newest first, with the file count and the search
  // and replacement after the id. The tab in "drei\tvier" is shown as "\x09" so the columns stay
  // apart.
  ASSERT_EQ(lines.size(), 2u) << runs.out;
  EXPECT_NE(lines[0].find("\t2\tzwei\tdrei\\x09vier"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\t2\teins\tzwei"), std::string::npos) << lines[1];
  const std::string newest = lines[0].substr(0, lines[0].find('\t'));
  const std::string older = lines[1].substr(0, lines[1].find('\t'));
  // The ids compare as strings, and the later run's id must compare greater.
  EXPECT_GT(newest, older);

  // The newest first: the older one's files hold what the newest wrote, so they stay.
  ChildResult undo = Run({"--undo", older});
  // The older run's files now hold what the newest run wrote, not what the older run wrote, so
  // they count as changed since that run, stay as they are, and the exit code is 1.
  EXPECT_EQ(undo.exitCode, 1);
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "drei\tvier");
  // "--undo=ID" works like "--undo ID". After the newest run is undone, the older one can be
  // undone and the files are back to "eins".
  undo = Run({"--undo=" + newest});
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  undo = Run({"--undo", older});
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "eins");
  runs = Run({"--runs"});
  lines = Lines(runs.out);
  ASSERT_EQ(lines.size(), 2u);
  // Both runs stay listed, with "undone" in their last column.
  EXPECT_TRUE(lines[0].ends_with("\tundone") && lines[1].ends_with("\tundone")) << runs.out;

  // An id that names no recorded run is a usage error with exit 2.
  const ChildResult unknown = Run({"--undo", "19990101-000000-000"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("Es gibt keinen aufgezeichneten Lauf '19990101-000000-000'"),
            std::string::npos)
      << unknown.err;
}

TEST_F(UndoProcessTest, WithoutAnyRunUndoSaysThereIsNothing) {
  const ChildResult undo = Run({"--undo"});
  EXPECT_EQ(undo.exitCode, 0);
  // With no journal at all, the undo exits 0 with exactly this one line, and --runs prints
  // nothing.
  EXPECT_EQ(undo.err,
            "tagfeger-cli: Es gibt keinen aufgezeichneten Lauf, der sich rückgängig machen "
            "ließe.\n");
  const ChildResult runs = Run({"--runs"});
  EXPECT_EQ(runs.exitCode, 0);
  EXPECT_EQ(runs.out, "");
}

TEST_F(UndoProcessTest, OptionsIniSetsHowManyRunsAreKept) {
  struct Case {
    const char* rule;
    const char* options;
    std::size_t kept;
  };
  // Only three runs are made, so a default above three lists all three. With Runs=0, not even the
  // runs folder is created.
  const Case cases[] = {
      {"default: ten", "", 3},
      {"Runs=2 keeps two", "[Undo]\nRuns=2\n", 2},
      {"Runs=0 keeps none", "[Undo]\nRuns=0\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Removing the journals before each case lets every count start from zero, and writing ""
    // leaves options.ini empty.
    fs::remove_all(RunsFolder());
    WriteOptions(c.options);
    Write({{"site/a.htm", "alt"}});
    for (int i = 0; i < 3; ++i) {
      // The runs alternate between alt→neu and neu→alt, so each one changes a.htm and records a
      // journal.
      ASSERT_EQ(Replace(i % 2 == 0 ? "alt" : "neu", i % 2 == 0 ? "neu" : "alt").exitCode, 0);
    }
    EXPECT_EQ(Lines(Run({"--runs"}).out).size(), c.kept);
    EXPECT_EQ(fs::exists(RunsFolder()), c.kept > 0);
  }
}

TEST_F(UndoProcessTest, AJournalThatCannotBeWrittenRefusesTheRunBeforeAnyFile) {
  Write({{"site/a.htm", "alt"}});
  // A regular file named "runs" blocks the journal folder, so the message ends with the system's
  // "Not a directory".
  std::ofstream(RunsFolder()) << "a file where the journals would go";
  const ChildResult run = Replace("alt", "neu");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("tagfeger-cli: Das Protokoll zum Rückgängigmachen lässt sich nicht "
                         "anlegen: " +
                         RunsFolder().string() + "/: Not a directory"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "alt");
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
  // Before that refusal, no file and no log are written, while a dry run still succeeds because it
  // keeps no journal.
  EXPECT_EQ(Replace("alt", "neu", {"--dry-run"}).exitCode, 0) << "a dry run needs no journal";
}

TEST_F(UndoProcessTest, KeepMtimeKeepsModificationAndAccessTimeToTheNanosecond) {
  Write({{"site/a.htm", "alt"}});
  // In utimensat, times[0] is the access time and times[1] the modification time. The two differ,
  // so a swap would fail the checks below.
  const timespec times[2] = {{1'600'000'000, 111'222'333}, {1'500'000'000, 444'555'666}};
  ASSERT_EQ(::utimensat(AT_FDCWD, At("site/a.htm").c_str(), times, 0), 0);
  ASSERT_EQ(Replace("alt", "neu", {"--keep-mtime"}).exitCode, 0);
  struct stat after {};
  ASSERT_EQ(::stat(At("site/a.htm").c_str(), &after), 0);
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "neu");
  // --keep-mtime keeps both times to the nanosecond, not only the modification time.
  EXPECT_EQ(Nanoseconds(after.st_mtim), 1'500'000'000'444'555'666);
  EXPECT_EQ(Nanoseconds(after.st_atim), 1'600'000'000'111'222'333);
}

// The existing crash test's pattern: kill -9 at a random moment after the first file is
// done. Every file replaced before the kill is in the journal, and the undo gives back the
// whole tree.
TEST_F(UndoProcessTest, ARunKilledMidWayLeavesAJournalThatUndoesWhatItDid) {
  constexpr int kFiles = 1500;
  std::vector<TreeFile> files;
  for (int i = 0; i < kFiles; ++i) {
    // 1,500 files spread over 15 subfolders (i % 15), each padded with 2,000 bytes, keep the run
    // going long enough to be killed mid-way.
    files.push_back({"site/d" + std::to_string(i % 15) + "/s" + std::to_string(i) + ".html",
                     "<p>alt " + std::to_string(i) + "</p>\n" + std::string(2000, 'x')});
  }
  Write(files);
  const fs::path log = programFolder_.Path() / "Tagfeger.txt";
  std::string program = program_.string();
  std::vector<std::string> args = {program, "--search", "alt", "--replace", "neu", At("site")};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) {
    // All three standard streams go to /dev/null, so the child never blocks on output that nobody
    // reads.
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  pid_t child = -1;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const auto start = std::chrono::steady_clock::now();
  // The error_code overload of file_size yields 0 while the log does not exist yet, instead of
  // throwing.
  const auto logSize = [&log] {
    std::error_code error;
    const auto size = fs::file_size(log, error);
    return error ? std::uintmax_t{0} : size;
  };
  // A few dozen files replaced, then the kill.
  while (logSize() < 4000 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    // Polling every 200 µs waits until the log passes 4,000 bytes, or gives up after 30 seconds.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // Reaping the child makes sure it is gone before the files are read.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  int replaced = 0;
  // A file counts as replaced when its bytes differ from what was written.
  for (const TreeFile& file : files) replaced += ReadBytes(At(file.path)) != file.bytes ? 1 : 0;
  if (replaced == kFiles) GTEST_SKIP() << "the run ended before the kill";
  // At least one replaced file is needed, so the undo has something to do.
  ASSERT_GT(replaced, 0);

  const ChildResult undo = Run({"--undo"});
  EXPECT_EQ(undo.exitCode, 0) << undo.err;
  for (const TreeFile& file : files) {
    // Every one of the 1,500 files must come back to its original bytes, both those replaced
    // before the kill and those never reached.
    ASSERT_EQ(ReadBytes(At(file.path)), file.bytes) << file.path;
  }
  // The number replaced before the kill is recorded in the test report, since it varies from run
  // to run.
  RecordProperty("ReplacedBeforeKill", replaced);
}

}  // namespace
}  // namespace tagfeger::cli::testing
