// Process-level tests of tagfeger-cli on files and folders: intake, listing, runs and dry runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "cli_tree.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// Bytes and modification time of every regular file below root.
std::map<std::string, std::pair<std::string, long long>> Snapshot(const fs::path& root) {
  // Maps each path to its bytes and its modification time in nanoseconds, so comparing two
  // snapshots also catches a file rewritten with the same bytes.
  std::map<std::string, std::pair<std::string, long long>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // is_regular_file follows links, so links are left out separately; lstat then reads the
    // entry's own times.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    // For st_mtim of 12 s and 345 ns the stored time is 12'000'000'345.
    files[entry.path().string()] = {ReadBytes(entry.path()),
                                    info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
  }
  return files;
}

// Each test runs its own copy of the program, so that options.ini and the default log next to
// it belong to the test alone.
using FileModeProcessTest = CliTreeTest;

// A run takes a.htm, sub/b.html and f.htm from this tree; c.txt's ending is not on the list, the
// _vti_cnf and .hidden folders are skipped, and f.htm holds no "hallo".
const std::vector<TreeFile> kSite = {
    {"site/a.htm", "<p>Hallo Welt</p>"},
    {"site/sub/b.html", "hallo <b title=\"HALLO\">"},
    {"site/c.txt", "Hallo"},
    {"site/_vti_cnf/d.htm", "Hallo"},
    {"site/.hidden/e.htm", "Hallo"},
    {"site/f.htm", "nothing to find"},
};

TEST_F(FileModeProcessTest, ListPrintsTheFilesOfADropInListOrderAndTouchesNothing) {
  // Files a folder walk takes or skips: unusual endings and letter case, _vti names, a dot file, a
  // dot folder, and a name with a non-ASCII byte.
  Write({{"site/a.htm", ""},
         {"site/b.html", ""},
         {"site/c.txt", ""},
         {"site/Index.HTML", ""},
         {"site/page.xhtm", ""},
         {"site/_vti_inf.html", ""},
         {"site/_vti_cnf/d.htm", ""},
         {"site/.hidden/e.htm", ""},
         {"site/.f.htm", ""},
         {"site/sub/g.php3", ""},
         {"site/sub-x/h.asp", ""},
         {"site/\xE4.htm", ""}});
  // Bytes and times of the whole work folder, to show that --list changes nothing.
  const auto before = Snapshot(work_.Path());
  // Relative paths count from the current folder; "./" and a trailing "/" do not make a path
  // new, so b.html stays single; a dot file given directly is taken, unlike in a folder, and a
  // file given directly is taken whatever its ending (c.txt), unlike page.xhtm in the folder.
  const ChildResult result =
      Run({"--list", "site/", "./site/./b.html", "site/.f.htm", "site/c.txt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The expected order is not plain byte order: "Index.HTML" follows "c.txt" and "sub/g.php3"
  // precedes "sub-x/h.asp"; page.xhtm, both _vti files and .hidden/e.htm are missing, which leaves
  // 8 names.
  EXPECT_EQ(result.out, At("site/.f.htm") + "\n" + At("site/a.htm") + "\n" + At("site/b.html") +
                            "\n" + At("site/c.txt") + "\n" + At("site/Index.HTML") + "\n" +
                            At("site/sub/g.php3") + "\n" + At("site/sub-x/h.asp") + "\n" +
                            At("site/\xE4.htm") + "\n");
  // Both status lines go to standard error, so standard output holds only the names.
  EXPECT_EQ(result.err, "tagfeger-cli: Eintragung beendet\ntagfeger-cli: 8 Dateien\n");
  EXPECT_EQ(Snapshot(work_.Path()), before);
  // No log is written next to the program copy either.
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
}

TEST_F(FileModeProcessTest, ListLongerThanOneWriteComesWholeAndInOrder) {
  // About 200 KB of names, written in several blocks; each block must follow the one before.
  const std::string padding(150, 'p');
  std::vector<TreeFile> files;
  std::string expected;
  for (int i = 0; i < 1200; ++i) {
    std::string number = std::to_string(i);
    // Pads to four digits, so 7 becomes "0007" and goes into folder "d00"; 12 folders of 100 files
    // each, expected in numeric order.
    number.insert(0, 4 - number.size(), '0');
    files.push_back({"site/d" + number.substr(0, 2) + "/" + number + padding + ".htm", ""});
    expected += At(files.back().path) + '\n';
  }
  Write(files);
  const ChildResult result = Run({"--list", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, expected);
}

TEST_F(FileModeProcessTest, RunReplacesInAcceptedFilesOnlyAndLogsLastRowFirst) {
  Write(kSite);
  const ChildResult result =
      Run({"--search", "hallo", "--replace", "Servus", "--log", "run.log", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  // The report's time taken varies from run to run.
  const std::string err =
      std::regex_replace(result.err, std::regex("Dauer [0-9]+,[0-9] s\\."), "Dauer T s.");
  // 3 files are taken in; 2 change with 3 replacements in all, as b.html holds both "hallo" and
  // "HALLO" and matching ignores case; f.htm is the one left unchanged.
  EXPECT_EQ(err,
            "tagfeger-cli: Eintragung beendet\ntagfeger-cli: 3 Dateien\n"
            "tagfeger-cli: Ersetzen läuft ...\n"
            "tagfeger-cli: Bericht: 2 Dateien verändert, 3 Ersetzungen, 1 unverändert, "
            "0 fehlgeschlagen, 0 übergangen; Dauer T s.\n"
            "Ersetzen beendet: 2 Dateien verändert.\n");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>Servus Welt</p>");
  EXPECT_EQ(ReadBytes(At("site/sub/b.html")), "Servus <b title=\"Servus\">");
  for (const char* untouched : {"site/c.txt", "site/_vti_cnf/d.htm", "site/.hidden/e.htm"}) {
    EXPECT_EQ(ReadBytes(At(untouched)), "Hallo") << untouched;
  }
  const std::string log = ReadBytes(At("run.log"));
  // The log uses CR LF and names b.html as row 1 ahead of a.htm, the last row first.
  EXPECT_NE(log.find("Suche nach=''hallo''\r\nErsetze durch=''Servus''\r\nDateiliste:\r\n1: " +
                     At("site/sub/b.html") + "\r\n2: " + At("site/a.htm") +
                     "\r\nAnzahl veränderter Dateien: 2\r\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
}

TEST_F(FileModeProcessTest, OptionsFileAndDefaultLogAreNextToTheProgram) {
  Write(kSite);
  // Section and key in lower case, CR LF, spaces around the value and "TXT" in capitals still
  // select only .txt files, so a.htm keeps its text.
  std::ofstream(programFolder_.Path() / "options.ini") << "[include]\r\nextensions = TXT \r\n";
  const ChildResult result = Run({"--search", "hallo", "--replace", "Servus", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(At("site/c.txt")), "Servus");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "<p>Hallo Welt</p>");
  // Without --log the log goes to Tagfeger.txt in the program's folder.
  const std::string log = ReadBytes(programFolder_.Path() / "Tagfeger.txt");
  EXPECT_NE(log.find("\r\n1: " + At("site/c.txt") + "\r\n"), std::string::npos) << log;
}

TEST_F(FileModeProcessTest, DryRunNamesFilesThatWouldChangeAndWritesNothing) {
  Write(kSite);
  const auto before = Snapshot(work_.Path());
  // A dry run needs no --replace; --log is given to show that it stays unwritten.
  const ChildResult result = Run({"--dry-run", "--search", "hallo", "--log", "run.log", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The files that would change, in the same last-row-first order as the log.
  EXPECT_EQ(result.out, At("site/sub/b.html") + "\n" + At("site/a.htm") + "\n");
  EXPECT_EQ(LastLine(result.err), "Probelauf beendet: 2 Dateien würden verändert.");
  EXPECT_EQ(Snapshot(work_.Path()), before);
  EXPECT_FALSE(fs::exists(At("run.log")));
  EXPECT_FALSE(fs::exists(programFolder_.Path() / "Tagfeger.txt"));
}

// Rows run from the last to the first: c.htm, then the vanished b.htm, then a.htm.
TEST_F(FileModeProcessTest, FailingFileIsReportedAndStopsTheRunOnlyWhenAsked) {
  struct Case {
    const char* rule;
    bool stopOnError;
    const char* aAfter;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"the prompt is answered OK: the run goes on", false, "y", "Ersetzen beendet: 2"},
      {"--stop-on-error answers Cancel: the run ends", true, "x", "Ersetzen beendet: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Both files are rewritten each round; the link is removed first, as create_symlink fails on a
    // name that exists.
    Write({{"site/a.htm", "x"}, {"site/c.htm", "x"}});
    fs::remove(At("site/b.htm"));
    // A link to a target that does not exist: reading it fails with "No such file or directory".
    fs::create_symlink("vanished", At("site/b.htm"));
    std::vector<std::string> args = {"--search", "x", "--replace", "y", "--log", "run.log", "site"};
    if (c.stopOnError) args.emplace_back("--stop-on-error");
    const ChildResult result = Run(args);
    // Exit 1 in both cases, because one file failed.
    EXPECT_EQ(result.exitCode, 1);
    // One line per failing file, as other tools name a file they cannot read.
    EXPECT_NE(result.err.find("\ntagfeger-cli: " + At("site/b.htm") +
                              ": No such file or directory [2]\n"),
              std::string::npos)
        << result.err;
    // The prompt text must not appear on standard error; the answer comes from --stop-on-error
    // alone.
    EXPECT_EQ(result.err.find("Klicken Sie"), std::string::npos) << result.err;
    EXPECT_EQ(LastLine(result.err), c.status + std::string(" Dateien verändert."));
    EXPECT_EQ(ReadBytes(At("site/c.htm")), "y");
    // a.htm, the last row, is changed only when the run goes on past b.htm.
    EXPECT_EQ(ReadBytes(At("site/a.htm")), c.aAfter);
    EXPECT_NE(ReadBytes(At("run.log"))
                  .find("Fehler bei Datei " + At("site/b.htm") + ": No such file or directory [2]"),
              std::string::npos);
  }
}

TEST_F(FileModeProcessTest, RefusedPathsAndRefusedRunsSetTheExitCode) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    int exitCode;
    std::string errorPart;
    const char* aAfter;
    bool logged;
  };
  // --ext md takes nothing in: exit 2, no log, a.htm unchanged; in the other two cases the missing
  // path, "what?.htm" included as a plain name, is reported, the rest runs and the exit code is 1.
  const std::vector<Case> cases = {
      {"a path that is not there is named on one line; the rest runs",
       {"site", "missing.htm"},
       1,
       "tagfeger-cli: " + At("missing.htm") + ": No such file or directory [2]\n",
       "b",
       true},
      {"no file taken in: the run's first check refuses it",
       {"--ext", "md", "site"},
       2,
       "tagfeger-cli: 0 Dateien\n"
       "tagfeger-cli: Ziehen Sie zunächst die zu bearbeitenden Dateien in die Liste.\n",
       "a",
       false},
      {"a path with a question mark is examined like any other, the others run",
       {"site/a.htm", "site/what?.htm"},
       1,
       "tagfeger-cli: " + At("site/what?.htm") + ": No such file or directory [2]\n",
       "b",
       true},
  };
  // run.log is removed each time, so `logged` shows whether this case's run wrote it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/a.htm", "a"}, {"site/c.txt", "a"}});
    fs::remove(At("run.log"));
    std::vector<std::string> args = {"--search", "a", "--replace", "b", "--log", "run.log"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.errorPart), std::string::npos) << result.err;
    EXPECT_EQ(ReadBytes(At("site/a.htm")), c.aAfter);
    EXPECT_EQ(fs::exists(At("run.log")), c.logged);
  }
}

TEST_F(FileModeProcessTest, FileReachedAlsoThroughALinkIsReplacedOnce) {
  // index.html will link to main.html inside site, notes.htm to a file outside it.
  Write({{"site/main.html", "10 EUR"}, {"outside/app.conf", "5 EUR"}});
  fs::create_symlink("main.html", At("site/index.html"));
  fs::create_symlink("../outside/app.conf", At("site/notes.htm"));
  const ChildResult result =
      Run({"--search", "EUR", "--replace", "EUR (inkl. MwSt.)", "--log", "run.log", "site"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The replacement holds the search text: a second pass through the link would show.
  EXPECT_EQ(ReadBytes(At("site/main.html")), "10 EUR (inkl. MwSt.)");
  // The link is still a link after the write.
  EXPECT_TRUE(fs::is_symlink(At("site/index.html")));
  EXPECT_EQ(ReadBytes(At("outside/app.conf")), "5 EUR");
  // The link leading outside is skipped and counted, which leaves 1 file.
  EXPECT_NE(result.err.find("tagfeger-cli: Eintragung beendet (1 Verknüpfung nach außerhalb "
                            "übergangen)\ntagfeger-cli: 1 Dateien\n"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 1 Dateien verändert.");
}

TEST_F(FileModeProcessTest, LinksLeftOutAreNamedOnStandardErrorAndLoggedOnlyByARealRun) {
  struct Case {
    const char* rule;
    std::vector<std::string> args;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"--list changes nothing and logs nothing", {"--list"}, false},
      {"--dry-run logs nothing", {"--dry-run", "--search", "EUR", "--log", "run.log"}, false},
      {"a real run logs them", {"--search", "EUR", "--replace", "Euro", "--log", "run.log"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/main.html", "10 EUR"}, {"outside/app.htm", "5 EUR"}});
    fs::remove(At("site/notes.htm"));
    // An absolute link target here, unlike the relative one in the test above.
    fs::create_symlink(At("outside/app.htm"), At("site/notes.htm"));
    fs::remove(At("run.log"));
    std::vector<std::string> args = c.args;
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The same line goes to standard error in every mode, and into the log, ended by CR LF, only
    // in a real run.
    const std::string line = "Verknüpfung nach außerhalb übergangen: " + At("site/notes.htm");
    EXPECT_NE(result.err.find("tagfeger-cli: " + line + "\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("notes.htm"), std::string::npos) << result.out;
    EXPECT_EQ(ReadBytes(At("outside/app.htm")), "5 EUR");
    EXPECT_EQ(fs::exists(At("run.log")), c.logged);
    if (c.logged) {
      EXPECT_NE(ReadBytes(At("run.log")).find(line + "\r\n"), std::string::npos);
    }
  }
}

TEST_F(FileModeProcessTest, TypedTextsFollowEachFileAndFileTermsStayRawBytes) {
  // \xC3\xBC and \xFC are "ü" in UTF-8 and in Windows-1252, and the two files hold "Tür" in those
  // encodings.
  const std::string utf8Search = scratch_.WriteFile("utf8-search", "\xC3\xBC");
  const std::string latinSearch = scratch_.WriteFile("latin-search", "\xFC");
  const std::string replacement = scratch_.WriteFile("replacement", "ue");
  struct Case {
    const char* rule;
    std::vector<std::string> terms;
    const char* latinAfter;
    const char* utf8After;
  };
  // Typed text matches both files, in either letter case; bytes from a file match only the file
  // holding those bytes.
  const std::vector<Case> cases = {
      {"typed text is encoded per file", {"--search", "ü"}, "Tuer", "Tuer"},
      {"typed text folds case per file", {"--search", "Ü"}, "Tuer", "Tuer"},
      {"UTF-8 bytes from a file match only the UTF-8 file",
       {"--search-file", utf8Search, "--replace-file", replacement},
       "T\xFCr",
       "Tuer"},
      {"Windows-1252 bytes from a file, with a typed replacement",
       {"--search-file", latinSearch},
       "Tuer",
       "T\xC3\xBCr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Write({{"site/latin.htm", "T\xFCr"}, {"site/utf8.htm", "T\xC3\xBCr"}});
    std::vector<std::string> args = c.terms;
    // Cases with only two terms get a typed "--replace ue"; the UTF-8 case already has its
    // replacement file and 4 terms.
    if (args.size() < 4) args.insert(args.end(), {"--replace", "ue"});
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(At("site/latin.htm")), c.latinAfter);
    EXPECT_EQ(ReadBytes(At("site/utf8.htm")), c.utf8After);
  }
}

TEST_F(FileModeProcessTest, TypedLineBreaksFollowEachFileAndFileTermsStayRawBytes) {
  // Raw LF bytes, which occur only in lf.htm, as crlf.htm has "\r\n" between the cells.
  const std::string lfSearch = scratch_.WriteFile("lf-search", "</td>\n<td>");
  struct Case {
    const char* rule;
    std::vector<std::string> terms;
    const char* crlfAfter;
    const char* lfAfter;
  };
  // A typed line break, LF or CR LF, matches each file's own break and is written as that break,
  // so the LF replacement gives "\r\n\r\n" in crlf.htm.
  const std::vector<Case> cases = {
      {"LF typed",
       {"--search", "</td>\n<td>", "--replace", "</td>\n\n<td>"},
       "<td>a</td>\r\n\r\n<td>b</td>\r\n",
       "<td>a</td>\n\n<td>b</td>\n"},
      {"CR LF typed",
       {"--search", "</td>\r\n<td>", "--replace", "</td><td>"},
       "<td>a</td><td>b</td>\r\n",
       "<td>a</td><td>b</td>\n"},
      {"bytes from a file",
       {"--search-file", lfSearch, "--replace", "</td><td>"},
       "<td>a</td>\r\n<td>b</td>\r\n",
       "<td>a</td><td>b</td>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Both files are rewritten before each case, so each case starts from the same bytes.
    Write({{"site/crlf.htm", "<td>a</td>\r\n<td>b</td>\r\n"},
           {"site/lf.htm", "<td>a</td>\n<td>b</td>\n"}});
    std::vector<std::string> args = c.terms;
    args.emplace_back("site");
    const ChildResult result = Run(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(At("site/crlf.htm")), c.crlfAfter);
    EXPECT_EQ(ReadBytes(At("site/lf.htm")), c.lfAfter);
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing

namespace tagfeger::cli::testing {
namespace {

// Ctrl-C or SIGTERM during a run: the file in hand is finished, nothing is left half-way (no
// temporary file, every file either old or new), and the status text, saying whether the run
// was stopped, still ends the output.
TEST(InterruptProcessTest, SignalDuringARunEndsItAfterAWholeFile) {
  // 3000 small files, each holding one "alt".
  TempFolder work;
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) {
    (void)work.WriteFile("p" + std::to_string(i) + ".htm", "<p>alt</p>");
  }
  // Standard error comes through a pipe, so the test can see when the run has begun.
  int errPipe[2];
  ASSERT_EQ(::pipe(errPipe), 0);
  const TempFolder programFolder;
  const std::string program = ProgramIn(programFolder.Path()).string();
  const std::string logFile = (work.Path() / "log.txt").string();
  const std::string folder = work.Path().string();
  // argv[0] is the program path itself.
  std::vector<std::string> args = {program, "--search", "alt",   "--replace",
                                   "neu",   "--log",    logFile, folder};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard error becomes the pipe's write end, and the child's copy of the read end
  // is closed.
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errPipe[1]);
  // The run prints "Ersetzen läuft ..." once its signal handling is in place.
  std::string err;
  // The parent closed its own write end above, so read returns 0 once the child has exited; with
  // that end open the loop would not end.
  char buffer[4096];
  bool signalled = false;
  // Reads to end of file and sends SIGTERM once, as soon as "Ersetzen läuft" has arrived; the text
  // may be split across reads, so all of err is searched.
  for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
    err.append(buffer, static_cast<std::size_t>(got));
    if (!signalled && err.find("Ersetzen läuft") != std::string::npos) {
      ::kill(child, SIGTERM);
      signalled = true;
    }
  }
  ::close(errPipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(signalled);
  // A normal exit shows the signal was caught, not left to kill the process.
  ASSERT_TRUE(WIFEXITED(status)) << "the signal must not kill the program mid-file";
  // 143, that is 128 + 15, means stopped by the signal; 0 is accepted as well and means a finished
  // run.
  const bool stopped = WEXITSTATUS(status) == 128 + SIGTERM;
  EXPECT_TRUE(stopped || WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  int changed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
    const std::string name = entry.path().filename().string();
    // log.txt lies in the work folder too and is skipped.
    if (name == "log.txt") continue;
    // A name starting with "." would be a temporary file left behind.
    ASSERT_EQ(name.rfind(".", 0), std::string::npos) << "temporary file left: " << name;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(content == "<p>alt</p>" || content == "<p>neu</p>") << content;
    changed += content == "<p>neu</p>" ? 1 : 0;
  }
  // The last line names stop or end and the number of files found new here, for example "Ersetzen
  // abgebrochen: 812 Dateien verändert.".
  const std::string status_line = (stopped ? "Ersetzen abgebrochen: " : "Ersetzen beendet: ") +
                                  std::to_string(changed) + " Dateien verändert.\n";
  // On failure only the last 200 characters of err are shown.
  EXPECT_TRUE(err.ends_with(status_line)) << err.substr(err.size() > 200 ? err.size() - 200 : 0);
}

}  // namespace
}  // namespace tagfeger::cli::testing
