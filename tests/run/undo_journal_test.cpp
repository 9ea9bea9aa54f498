// The undo journal of a run and the undo that reads it, on real temporary folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "filelist/replace_command.h"
#include "run/journal.h"
#include "run/undo.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

// What an undo must give back of one name in the tree.
struct Snapshot {
  // Directories are not snapshotted, so each entry is a regular file or a link.
  std::string bytes;  // a file's content, or a link's target
  // The full st_mode, so file type, permission bits and set-gid are all compared.
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  // Nanoseconds since the epoch, from Nanoseconds below.
  std::int64_t accessedNs = 0, modifiedNs = 0;
  // Defaulted comparison lets whole trees (maps of snapshots) be compared with one EXPECT_EQ.
  bool operator==(const Snapshot&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) {
  // Example: 2 s and 5 ns give 2'000'000'005. The cast to 64 bits comes before the multiplication.
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Read without touching the access time, so that the snapshot itself changes nothing.
std::string ReadQuietly(const fs::path& path) {
  // If open fails (O_NOATIME is refused for files the caller does not own), the placeholder text
  // makes the snapshot differ instead of aborting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOATIME | O_CLOEXEC);
  if (fd < 0) return "<unreadable>";
  std::string bytes;
  char buffer[4096];
  // Reads until end of file or an error, appending only the bytes actually read.
  for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  ::close(fd);
  return bytes;
}

std::map<std::string, Snapshot> TakeSnapshot(const fs::path& root) {
  std::map<std::string, Snapshot> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // lstat describes the link itself, not its target, so a link that became a file would show up.
    struct stat info {};
    EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0);
    // Directories are skipped: their times change whenever entries inside are renamed.
    if (S_ISDIR(info.st_mode)) continue;
    Snapshot snapshot{{},
                      info.st_mode,
                      info.st_uid,
                      info.st_gid,
                      Nanoseconds(info.st_atim),
                      Nanoseconds(info.st_mtim)};
    snapshot.bytes =
        S_ISLNK(info.st_mode) ? fs::read_symlink(entry.path()).string() : ReadQuietly(entry.path());
    // Reading a link sets its access time: the link's own is no part of the tree's state.
    if (S_ISLNK(info.st_mode)) snapshot.accessedNs = 0;
    // Keyed by the path relative to the root, so snapshots of the same tree taken at different
    // times compare entry by entry.
    tree[entry.path().lexically_relative(root).string()] = snapshot;
  }
  // An empty snapshot would make any two trees compare equal.
  EXPECT_FALSE(tree.empty());
  return tree;
}

// gtest finds this overload and uses it to print snapshots in failure messages; the mode is shown
// in octal.
void PrintTo(const Snapshot& snapshot, std::ostream* out) {
  *out << "{" << ::testing::PrintToString(snapshot.bytes) << " mode " << std::oct << snapshot.mode
       << std::dec << " owner " << snapshot.owner << ":" << snapshot.group << " atime "
       << snapshot.accessedNs << " mtime " << snapshot.modifiedNs << "}";
}

// Times a test can recognise: whole seconds in the past with an odd nanosecond part.
void SetTimes(const fs::path& path, std::int64_t secondsAgo, long nanoseconds) {
  // Whole seconds, so the only nanoseconds in the times are the ones given.
  const timespec now{::time(nullptr), 0};
  // utimensat takes the access time first and the modification time second. Example with
  // secondsAgo 259200 and 123456789: modified 3 days ago at .123456789, accessed 1.5 days ago at
  // .123456790. The two times therefore never coincide.
  const timespec times[2] = {{now.tv_sec - secondsAgo / 2, nanoseconds + 1},
                             {now.tv_sec - secondsAgo, nanoseconds}};
  // AT_SYMLINK_NOFOLLOW sets the times of a link itself rather than of its target.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Counts the reads, to see whether a file was read again after a supposed edit.
class CountingReads : public SystemFileOperations {
 public:
  int reads = 0;
  FileStatus ReadWholeFile(const std::string& path, std::string& content,
                           OpenedFile& file) override {
    // Counts every whole-file read of the run, then reads normally.
    ++reads;
    return SystemFileOperations::ReadWholeFile(path, content, file);
  }
};

// Another program saves the file in place right before the rename, `edits` times.
class EditBeforeRename : public SystemFileOperations {
 public:
  EditBeforeRename(fs::path path, int edits) : path_(std::move(path)), edits_(edits) {}

 protected:
  // Every call to StatName writes a new editor version of the file first, as long as edits remain.
  // The run's StatName thus sees a file that changed since it was read.
  int StatName(int folderFd, const std::string& name, struct stat& info) override {
    // edits_ counts down, so with 2 edits the writes say 2 and then 1, and 1 is the last content
    // the file gets.
    if (edits_ > 0) WriteFile(path_, "alt, vom Editor gespeichert " + std::to_string(edits_--));
    return SystemFileOperations::StatName(folderFd, name, info);
  }

 private:
  fs::path path_;
  int edits_;
};

class UndoJournalTest : public RunTest {
 protected:
  // Every run writes its journal under dir_/runs, and every undo reads from there.
  [[nodiscard]] std::string Runs() const { return (dir_ / "runs").string(); }
  ReplaceRunResult Run(const std::vector<fs::path>& files, FileOperations& operations,
                       int keepRuns = 10, bool keepTimes = false) {
    std::vector<std::string> paths;
    for (const fs::path& file : files) paths.push_back(file.string());
    view_.SetRows(paths);
    ReplaceRunOptions options;
    options.journalFolder = Runs();
    options.keepRuns = keepRuns;
    options.keepTimes = keepTimes;
    // Notices go to notices_, so tests can check how many were given and what they said.
    options.onNotice = [this](const std::string& line) { notices_.push_back(line); };
    return SuchenUndErsetzen(view_, log_, operations, options);
  }
  ReplaceRunResult Run(const std::vector<fs::path>& files, int keepRuns = 10,
                       bool keepTimes = false) {
    // The same run with the real file operations.
    return Run(files, RealFileOperations(), keepRuns, keepTimes);
  }
  // An empty id leaves the choice of journal to UndoRun. The observer view is new on each undo, so
  // nothing the run's view shows is seen by it.
  UndoResult Undo(std::string_view id = {}) {
    FakeMainView observer;
    return UndoRun(UndoContext{observer, RealFileOperations(), log_}, Runs(), id);
  }

  std::vector<std::string> notices_;
};

TEST_F(UndoJournalTest, RunThenUndoGivesBackTheTreeByteForByteWithModesAndTimes) {
  fs::create_directories(dir_ / "site" / "other");
  const std::vector<fs::path> files = {
      File("crlf.htm", "<p>alt</p>\r\n<p>alt</p>\r\n"),
      File("no-final-newline.htm", "alt\nzweite Zeile ohne Ende"),
      File("read-only.htm", "<b>alt</b>\n"),
      File("other/target.htm", "alt am Ziel\n"),
  };
  // Read-only (0440), so restoring must give back a file that cannot be written to.
  fs::permissions(files[2], fs::perms::owner_read | fs::perms::group_read);
  // Set-gid on the link's target checks that special mode bits are restored as well.
  fs::permissions(files[3], fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::others_read | fs::perms::set_gid);
  const fs::path link = dir_ / "site" / "link.htm";
  fs::create_symlink("other/target.htm", link);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Each file gets distinct times, from 3 days back for the first to 6 days for the last, so a
    // time restored from the wrong file would show.
    SetTimes(files[i], 86400 * static_cast<std::int64_t>(i + 3), 123456789);
  }
  const auto before = TakeSnapshot(dir_ / "site");

  // The link is run instead of its target, so other/target.htm changes through the link; together
  // with the first three files that is 4 changed.
  const ReplaceRunResult run = Run({files[0], files[1], files[2], link});
  ASSERT_EQ(run.changed, 4);
  // The run must really have changed the tree, or the comparison after the undo would prove
  // nothing.
  ASSERT_NE(TakeSnapshot(dir_ / "site"), before);

  const UndoResult undo = Undo();
  EXPECT_EQ(undo.outcome, UndoResult::Outcome::Done);
  EXPECT_EQ(undo.restored, 4);
  EXPECT_TRUE(undo.leftAlone.empty());
  EXPECT_TRUE(undo.failed.empty());
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(TakeSnapshot(dir_ / "site"), before);
  // The snapshot already compares link targets; this also checks that the link was not replaced by
  // a regular file.
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link; its target got the old content";
}

// More files than one folder of saved contents holds: the journal spreads them over its
// subfolders, the undo finds each, and pruning leaves nothing of the journal behind.
TEST_F(UndoJournalTest, ManyFilesAreSavedInSubfoldersUndoneAndPrunedWhole) {
  fs::create_directories(dir_ / "site");
  std::vector<fs::path> files;
  for (int i = 0; i < 150; ++i) {
    files.push_back(File("f" + std::to_string(i) + ".htm", "alt " + std::to_string(i)));
  }
  const auto before = TakeSnapshot(dir_ / "site");
  ASSERT_EQ(Run(files).changed, 150);
  const std::vector<RunRecord> runs = ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  std::set<std::string> folders;
  for (const JournalEntry& entry : runs[0].entries) {
    const fs::path saved = SavedContentPath(runs[0], entry);
    ASSERT_TRUE(fs::is_regular_file(saved)) << saved;
    folders.insert(saved.parent_path().string());
  }
  // 150 files in folders of 64 come to 64, 64 and 22.
  EXPECT_EQ(folders.size(), 3u) << "150 files in folders of 64";

  EXPECT_EQ(Undo().restored, 150);
  EXPECT_EQ(TakeSnapshot(dir_ / "site"), before);

  // Two more runs with one journal kept: the first journal goes, subfolders and all.
  view_.inputs.searchText = "alt 1";
  view_.inputs.replaceText = "neu 1";
  // keepRuns of 1 prunes every older journal after this run.
  ASSERT_EQ(Run({files[1]}, 1).changed, 1);
  std::vector<fs::path> left;
  // The runs folder is listed directly, so a leftover subfolder of a pruned journal would show
  // here.
  for (const auto& entry : fs::directory_iterator(Runs())) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  // The one entry left is the folder of the newest run, named by its id.
  EXPECT_EQ(left[0].filename().string(), ListRuns(Runs()).at(0).id);
}

// Journals written before the saved contents moved into subfolders lie flat in their folder;
// an undo still finds them.
TEST_F(UndoJournalTest, AJournalWithItsSavedContentsFlatIsStillUndone) {
  const fs::path a = File("a.htm", "alt a");
  const fs::path b = File("b.htm", "alt b");
  ASSERT_EQ(Run({a, b}).changed, 2);
  const RunRecord run = ListRuns(Runs()).at(0);
  for (const JournalEntry& entry : run.entries) {
    const fs::path saved = SavedContentPath(run, entry);
    // Each saved content is moved up into the run's folder, under its entry number alone.
    fs::rename(saved, fs::path(run.folder) / std::to_string(entry.number));
  }
  // fs::remove succeeds only on an empty directory, which proves both entries had been in
  // subfolder "0".
  ASSERT_TRUE(fs::remove(fs::path(run.folder) / "0")) << "both lay in the first subfolder";
  // run.folder ends with a separator, so plain concatenation gives the manifest's path.
  std::string manifest = ReadFile(run.folder + "manifest");
  ASSERT_TRUE(manifest.starts_with("tagfeger-journal 2\n"));
  // Only the first line is rewritten, from version 2 to version 1, so the undo reads the journal
  // as a flat one.
  manifest.replace(0, manifest.find('\n'), "tagfeger-journal 1");
  WriteFile(run.folder + "manifest", manifest);

  const UndoResult undo = Undo();
  EXPECT_EQ(undo.outcome, UndoResult::Outcome::Done);
  EXPECT_EQ(undo.restored, 2);
  EXPECT_EQ(ReadFile(a), "alt a");
  EXPECT_EQ(ReadFile(b), "alt b");
}

TEST_F(UndoJournalTest, AFileEditedAfterTheRunIsLeftAloneAndNamed) {
  const fs::path a = File("a.htm", "alt a");
  const fs::path b = File("b.htm", "alt b");
  ASSERT_EQ(Run({a, b}).changed, 2);
  // b no longer holds what the run wrote, so the undo must not overwrite it.
  WriteFile(b, "neu b, danach von Hand bearbeitet");

  UndoResult undo = Undo();
  EXPECT_EQ(undo.restored, 1);
  EXPECT_EQ(undo.leftAlone, std::vector<std::string>{b.string()});
  // markedUndone stays false while any file is left alone, so a later undo may still run on this
  // journal.
  EXPECT_FALSE(undo.markedUndone) << "an undo after the edit is dealt with may finish the work";
  EXPECT_EQ(ReadFile(a), "alt a");
  EXPECT_EQ(ReadFile(b), "neu b, danach von Hand bearbeitet");
  const auto lines = LogLines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "Seit dem Lauf geändert, belassen: " + b.string()),
      lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Wiederhergestellt: " + a.string()), lines.end());
  // The last log line counts only the restored files, not those left alone.
  EXPECT_EQ(lines.back(), "Anzahl wiederhergestellter Dateien: 1");

  // The user takes the edit back by hand; the next undo finishes, a already being old.
  WriteFile(b, "neu b");
  undo = Undo();
  EXPECT_EQ(undo.restored, 1);
  // a was restored by the first undo and still holds its old content, so it counts as already old,
  // not as restored again.
  EXPECT_EQ(undo.alreadyOld, 1);
  EXPECT_TRUE(undo.markedUndone);
  EXPECT_EQ(ReadFile(b), "alt b");
}

TEST_F(UndoJournalTest, UndoingTwiceDoesNothingTheSecondTime) {
  const fs::path a = File("a.htm", "alt");
  ASSERT_EQ(Run({a}).changed, 1);
  ASSERT_EQ(Undo().restored, 1);
  // The run's output is written back by hand, so the content alone would look undoable.
  WriteFile(a, "neu");  // what the run wrote, put back by hand: still not to be undone again
  const std::size_t logLines = LogLines().size();

  const UndoResult again = Undo();
  // The journal is already marked undone, so the undo stops before looking at any file.
  EXPECT_EQ(again.outcome, UndoResult::Outcome::AlreadyUndone);
  EXPECT_EQ(again.restored, 0);
  EXPECT_EQ(ReadFile(a), "neu");
  EXPECT_EQ(LogLines().size(), logLines) << "nothing done, nothing logged";
}

TEST_F(UndoJournalTest, JournalsArePrunedToTheNumberKeptAndNoneIsWrittenForZero) {
  struct Case {
    const char* rule;
    int keep;
    std::size_t expected;
  };
  // Three runs: with keep 2 the oldest goes, with keep 10 all three stay, and with keep 0 no
  // journal is written at all.
  const Case cases[] = {
      {"the newest N are kept", 2, 2},
      {"fewer runs than kept: all stay", 10, 3},
      {"zero turns the journal off", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case starts with no runs folder, and File writes a back as "alt".
    fs::remove_all(Runs());
    const fs::path a = File("a.htm", "alt");
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
      // The runs alternate alt→neu, neu→alt, alt→neu, so each one changes a and writes a journal.
      view_.inputs.searchText = i % 2 == 0 ? "alt" : "neu";
      view_.inputs.replaceText = i % 2 == 0 ? "neu" : "alt";
      ASSERT_EQ(Run({a}, c.keep).changed, 1);
    }
    const std::vector<RunRecord> runs = ListRuns(Runs());
    ASSERT_EQ(runs.size(), c.expected);
    if (c.expected > 0) {
      // The newest run comes first: the third one searched "alt".
      EXPECT_EQ(runs.front().search, "alt") << "the newest first: the third run searched alt";
      EXPECT_EQ(runs.front().entries.size(), 1u);
    }
    // With keep 0 not even the runs folder is created.
    EXPECT_TRUE(c.keep > 0 || !fs::exists(Runs()));
  }
}

TEST_F(UndoJournalTest, AJournalThatCannotBeWrittenStopsTheRunBeforeAnyFileChanges) {
  const fs::path a = File("a.htm", "alt");
  // A regular file stands where a folder of the journal's path would have to be, so creating the
  // folder fails with ENOTDIR.
  WriteFile(dir_ / "blocker", "a file where the runs folder would go");
  view_.SetRows({a.string()});
  ReplaceRunOptions options;
  options.journalFolder = (dir_ / "blocker" / "runs").string();
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
  // The run does not start at all, so no file is read or replaced.
  EXPECT_FALSE(result.started);
  EXPECT_EQ(ReadFile(a), "alt");
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  // The message names the folder that could not be made, after two carriage returns, and then
  // includes the system's error text.
  EXPECT_TRUE(view_.MessageBoxes()[0].text.starts_with(
      "Das Protokoll zum Rückgängigmachen lässt sich nicht anlegen:\r\r" +
      (dir_ / "blocker" / "runs").string()));
  EXPECT_NE(view_.MessageBoxes()[0].text.find("Not a directory"), std::string::npos);
  EXPECT_EQ(view_.MessageBoxes()[0].icon, MessageIcon::Critical);
  EXPECT_FALSE(fs::exists(dir_ / "Tagfeger.txt")) << "a refused run logs nothing";
}

TEST_F(UndoJournalTest, TheJournalsOwnLinkIsNoEditAndNoFurtherHardLink) {
  const fs::path a = File("a.htm", "alt");
  // The inode of a before the run, compared with the journal's saved content below.
  struct stat read {};
  ASSERT_EQ(::stat(a.c_str(), &read), 0);
  CountingReads counting;
  const ReplaceRunResult result = Run({a}, counting);
  EXPECT_EQ(result.changed, 1);
  EXPECT_EQ(result.failed, 0);
  // The journal's link to the old file raises its link count. A single read shows the run did not
  // take that change for an edit by someone else.
  EXPECT_EQ(counting.reads, 1) << "the run must not take its own link for an edit and read again";
  EXPECT_TRUE(notices_.empty()) << notices_.front();
  const std::vector<RunRecord> runs = ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].entries.size(), 1u);
  struct stat saved {};
  ASSERT_EQ(::stat(SavedContentPath(runs[0], runs[0].entries[0]).c_str(), &saved), 0);
  // The journal keeps the original node under its own name instead of copying its bytes.
  EXPECT_EQ(saved.st_ino, read.st_ino) << "the old node itself is kept: no copy";
  // Once the run has put a new file under a's name, the journal's name is the only one left for
  // the old node.
  EXPECT_EQ(saved.st_nlink, 1u) << "the journal holds its only name now";
}

TEST_F(UndoJournalTest, AFileWithOtherHardLinksIsCopiedAndNoticedOnce) {
  const fs::path a = File("a.htm", "alt");
  // A second name for the same node, outside the site folder.
  fs::create_hard_link(a, dir_ / "zweiter-name.txt");
  ASSERT_EQ(Run({a}).changed, 1);
  ASSERT_EQ(notices_.size(), 1u);
  // The notice speaks of the other hard links and is given once for the file.
  EXPECT_NE(notices_[0].find("weitere harte Verknüpfungen"), std::string::npos);
  const std::vector<RunRecord> runs = ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  struct stat saved {
  }, other{};
  ASSERT_EQ(::stat(SavedContentPath(runs[0], runs[0].entries[0]).c_str(), &saved), 0);
  ASSERT_EQ(::stat((dir_ / "zweiter-name.txt").c_str(), &other), 0);
  // A copy has its own inode, so an in-place write through the other name cannot change what the
  // undo restores.
  EXPECT_NE(saved.st_ino, other.st_ino) << "an edit through the other name must not reach it";
  WriteFile(dir_ / "zweiter-name.txt", "in place edited through the other name");
  EXPECT_EQ(Undo().restored, 1);
  // The undo restores the copy's content, untouched by the edit through the other name.
  EXPECT_EQ(ReadFile(a), "alt");
}

TEST_F(UndoJournalTest, AnEditBeforeTheRenameIsStillSeenAndLeavesNoEntry) {
  const fs::path a = File("a.htm", "alt");
  // Only the first StatName call writes an editor version; the run sees the change, drops its
  // attempt and works again on the edited text.
  EditBeforeRename onceEdited(a, 1);
  ASSERT_EQ(Run({a}, onceEdited).changed, 1);
  // "alt" in the editor's text was replaced, so the run worked on the edit, not on the content it
  // first read.
  EXPECT_EQ(ReadFile(a), "neu, vom Editor gespeichert 1");
  std::vector<RunRecord> runs = ListRuns(Runs());
  ASSERT_EQ(runs.size(), 1u);
  // Only the attempt that succeeded left an entry.
  ASSERT_EQ(runs[0].entries.size(), 1u) << "the first entry was dropped with its attempt";
  EXPECT_EQ(Undo().restored, 1);
  EXPECT_EQ(ReadFile(a), "alt, vom Editor gespeichert 1") << "the edit the run worked on";

  fs::remove_all(Runs());
  WriteFile(a, "alt");
  // Two edits, so each attempt finds the file changed again and the file fails.
  EditBeforeRename alwaysEdited(a, 2);
  const ReplaceRunResult result = Run({a}, alwaysEdited);
  EXPECT_EQ(result.failed, 1);
  // The file keeps the editor's last write, which carries the number 1.
  EXPECT_EQ(ReadFile(a), "alt, vom Editor gespeichert 1");
  EXPECT_TRUE(ListRuns(Runs()).empty()) << "a run that replaced nothing keeps no journal";
}

TEST_F(UndoJournalTest, KeptDatesKeepModificationAndAccessTimeToTheNanosecond) {
  struct Case {
    const char* rule;
    bool keep;
  };
  for (const Case& c : {Case{"kept", true}, Case{"not kept: the time of the write", false}}) {
    SCOPED_TRACE(c.rule);
    const fs::path a = File("a.htm", "alt");
    // Times 400 days back, with nanosecond parts that a new file would not get by chance.
    SetTimes(a, std::int64_t{86400} * 400, 987654321);
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    ASSERT_EQ(Run({a}, 10, c.keep).changed, 1);
    ASSERT_EQ(::stat(a.c_str(), &after), 0);
    // Kept dates or not, the run replaces the file with a new one, so the times come from setting
    // them, not from the old node.
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file all the same";
    // With keep the modification time matches to the nanosecond; without it, the time of the write
    // replaces it.
    EXPECT_EQ(Nanoseconds(after.st_mtim) == Nanoseconds(before.st_mtim), c.keep);
    EXPECT_EQ(Nanoseconds(after.st_atim) == Nanoseconds(before.st_atim), c.keep);
  }
}

TEST_F(UndoJournalTest, ATornLastLineAndUnknownLinesAreReadOver) {
  const fs::path a = File("a.htm", "alt");
  const fs::path b = File("b.htm", "alt");
  ASSERT_EQ(Run({a, b}).changed, 2);
  const RunRecord run = ListRuns(Runs()).at(0);
  {
    // Appended in binary so the bytes land as written, and closed at the end of the block before
    // the journal is read.
    std::ofstream manifest(run.folder + "manifest", std::ios::app | std::ios::binary);
    // A line kind the reader does not know, which must be passed over.
    manifest << "future\tkind of line\n";
    // A file line without its final newline, as a write cut short would leave it. It must not
    // become an entry.
    manifest << "file\t3\t644\t0\t0\t1\t2\t3\t4\t0123456789abcdef0123456789abcdef\t/torn";
  }
  const std::optional<RunRecord> read = FindRun(Runs(), run.id);
  ASSERT_TRUE(read.has_value());
  // Only the two real entries are read, and the header fields survive the extra lines.
  EXPECT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(read->search, "alt");
  EXPECT_EQ(read->replacement, "neu");
  // The undo goes by this run's id and restores both files despite the extra lines.
  EXPECT_EQ(Undo(run.id).restored, 2);
}

TEST(ContentHashTest, IsTheKnownXxh3Of128BitsAndSeesEveryByte) {
  // XXH3-128 of the empty input, as the reference implementation gives it.
  EXPECT_EQ(ContentHash(""), "99aa06d3014798d86001c324468d497f");
  // Line endings count: CRLF and LF text hash differently.
  EXPECT_NE(ContentHash("alt\r\n"), ContentHash("alt\n"));
  // Bytes after a NUL count, so the hash does not stop at the first zero byte.
  EXPECT_NE(ContentHash(std::string("a\0b", 3)), ContentHash(std::string("a\0c", 3)));
}

}  // namespace
}  // namespace tagfeger
