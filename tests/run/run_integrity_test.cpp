// What a replace run must never do to a file: replace it twice, lose its group, ACLs or
// attributes, overwrite another program's edit, read it short, or leave it unflushed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>

#include "filelist/replace_command.h"
#include "tests/run/run_fixture.h"
#include "tests/support/as_nobody.h"

namespace tagfeger {
namespace {

using RunIntegrityTest = RunTest;

// True when some log line equals line exactly.
bool LogHas(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Each case gives site/main.html a second path, either a symlink beside it or a symlink to its
// whole folder.
TEST_F(RunIntegrityTest, OneFileReachedByTwoPathsIsReplacedOnce) {
  const struct {
    const char* rule;
    std::string second;  // the other path to site/main.html
  } cases[] = {
      {"a symbolic link beside it", "site/index.html"},
      {"a link to its folder", "site-link/main.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // The earlier case's links are removed first, since creating a symlink fails on an existing
    // name.
    const fs::path main = File("main.html", "10 EUR");
    fs::remove(dir_ / "site" / "index.html");
    fs::remove(dir_ / "site-link");
    fs::create_symlink("main.html", dir_ / "site" / "index.html");
    fs::create_directory_symlink(dir_ / "site", dir_ / "site-link");
    FakeMainView view;
    view.inputs.searchText = "EUR";
    view.inputs.replaceText = "EUR (inkl. MwSt.)";
    // The second path is the last row and is done first, so main.html's own path is the one passed
    // over and counted in aliases.
    view.SetRows({main.string(), (dir_ / c.second).string()});
    const ReplaceRunResult result = SuchenUndErsetzen(view, log_);
    EXPECT_EQ(ReadFile(main), "10 EUR (inkl. MwSt.)");
    EXPECT_EQ(result.changed, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.aliases, 1);
    EXPECT_TRUE(
        LogHas(LogLines(), "Übergangen, schon unter anderem Namen ersetzt: " + main.string()));
  }
}

TEST_F(RunIntegrityTest, HardLinkedNamesEachGetTheNewContentOnceAndUnlistedOnesAreNamed) {
  const fs::path a = File("a.htm", "10 EUR");
  const fs::path b = dir_ / "site" / "b.htm";
  const fs::path c = dir_ / "site" / "c.htm";
  // a, b and c now name one inode, and only a and b are listed as rows.
  fs::create_hard_link(a, b);
  fs::create_hard_link(a, c);
  view_.inputs.searchText = "EUR";
  view_.inputs.replaceText = "EUR (inkl. MwSt.)";
  view_.SetRows({a.string(), b.string()});
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(ReadFile(a), "10 EUR (inkl. MwSt.)");
  EXPECT_EQ(ReadFile(b), "10 EUR (inkl. MwSt.)");
  // c keeps the old bytes, so the new content reaches the listed names by replacing them rather
  // than by writing into the shared inode.
  EXPECT_EQ(ReadFile(c), "10 EUR") << "a name outside the list keeps the old content";
  // The last row goes first, so b is the name that met the shared file first.
  EXPECT_TRUE(LogHas(LogLines(), "Hinweis: " + b.string() +
                                     " hat weitere harte Verknüpfungen, die den alten Inhalt "
                                     "behalten"));

  view_.SetRows({c.string()});  // now every name is listed: nothing left to report
  view_.inputs.searchText = "10";
  view_.inputs.replaceText = "11";
  // The first run's note stays in the log, so only the lines written after this point are
  // searched.
  const std::size_t before = LogLines().size();
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  const std::vector<std::string> log = LogLines();
  EXPECT_TRUE(std::none_of(
      log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
      [](const std::string& line) { return line.find("harte Verkn") != std::string::npos; }));
}

TEST_F(RunIntegrityTest, AGroupMemberKeepsTheFilesGroupAndTheLostOwnerIsNamed) {
  // Only root can hand the file to another group and then become a member of it.
  if (const std::string why = WhyNobodyIsOutOfReach(); !why.empty()) GTEST_SKIP() << why;
  // The child joins kSiteGroup through .groups, and modes 0664 and 0775 give write access only to
  // the owner and the group, so the run can write only through that membership.
  constexpr gid_t kSiteGroup = 4242;
  const fs::path a = File("a.htm", "alt");
  ASSERT_EQ(::chown((dir_ / "site").c_str(), 0, kSiteGroup), 0);
  ASSERT_EQ(::chmod((dir_ / "site").c_str(), 0775), 0);
  ASSERT_EQ(::chown(a.c_str(), 0, kSiteGroup), 0);
  ASSERT_EQ(::chmod(a.c_str(), 0664), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);  // the log lies here
  // The lambda returns 0 when one file changed and none failed, and 91 for any other outcome.
  const NobodyRun<int> run = RunAsNobody({.groups = {kSiteGroup}}, [&] {
    FakeMainView view;
    view.inputs.searchText = "alt";
    view.inputs.replaceText = "neu";
    view.SetRows({a.string()});
    const ReplaceRunResult result = SuchenUndErsetzen(view, log_);
    return result.changed == 1 && result.failed == 0 ? 0 : 91;
  });
  if (run.Skipped()) GTEST_SKIP() << run.skipReason;
  ASSERT_EQ(run.result, 0) << "the run as a member of the file's group must succeed "
                           << run.abnormalEnd;
  EXPECT_EQ(ReadFile(a), "neu");
  struct stat info {};
  ASSERT_EQ(::stat(a.c_str(), &info), 0);
  // The group and the 0664 mode must survive the rewrite, while the owner becomes the running uid
  // 65534, since a non-root process cannot hand the file to root; the log names the owner as not
  // kept.
  EXPECT_EQ(info.st_gid, kSiteGroup) << "the group must go on writing the file";
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(info.st_uid, 65534u) << "only root may give a file away";
  EXPECT_TRUE(LogHas(LogLines(), "Hinweis: " + a.string() +
                                     " hat nicht behalten: Eigentümer (Operation not permitted)"));
}

// A POSIX ACL as the kernel stores it: version 2, then (tag, permissions, id) entries.
std::string AclGranting(uid_t user, unsigned permissions) {
  // Each field is appended as the host's raw bytes of a 32-bit or 16-bit integer. Entries that
  // take no id carry UINT32_MAX, and only the named user's entry varies, by user and permissions.
  std::string blob;
  const auto put32 = [&blob](std::uint32_t v) { blob.append(reinterpret_cast<char*>(&v), 4); };
  const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    blob.append(reinterpret_cast<char*>(&tag), 2);
    blob.append(reinterpret_cast<char*>(&perm), 2);
    put32(id);
  };
  put32(2);
  entry(0x01, 6, UINT32_MAX);                                  // owner
  entry(0x02, static_cast<std::uint16_t>(permissions), user);  // the named user
  entry(0x04, 4, UINT32_MAX);                                  // owning group
  entry(0x10, 6, UINT32_MAX);                                  // mask
  entry(0x20, 0, UINT32_MAX);                                  // others
  return blob;
}

std::string Attribute(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "<none: " + std::string(std::strerror(errno)) + ">" : std::string(value, size);
}

TEST_F(RunIntegrityTest, ExtendedAttributesAndAclsSurviveTheRewrite) {
  const fs::path a = File("a.htm", "alt");
  const fs::path plain = File("plain.htm", "alt");
  const std::string acl = AclGranting(65534, 6);
  // When the file system refuses either attribute the test is skipped, not failed.
  if (::setxattr(a.c_str(), "user.herkunft", "redaktion", 9, 0) != 0 ||
      ::setxattr(a.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no extended attributes or ACLs: "
                 << std::strerror(errno);
  }
  // A default ACL on the folder would hand the new files an ACL the old one did not have.
  const std::string folderAcl = AclGranting(4243, 4);
  // Any new file made in site would inherit this default ACL for user 4243; plain, which had no
  // ACL before, must still have none after the rewrite.
  ASSERT_EQ(::setxattr((dir_ / "site").c_str(), "system.posix_acl_default", folderAcl.data(),
                       folderAcl.size(), 0),
            0);
  view_.SetRows({a.string(), plain.string()});
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 2);
  EXPECT_EQ(ReadFile(a), "neu");
  // The rewritten a keeps its user attribute and the exact ACL bytes.
  EXPECT_EQ(Attribute(a, "user.herkunft"), "redaktion");
  EXPECT_EQ(Attribute(a, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(plain, "system.posix_acl_access"),
            "<none: " + std::string(std::strerror(ENODATA)) + ">");
  if (::geteuid() != 0) return;  // the check below needs another user
  // Others get no rights under the ACL, so opening for append as nobody succeeds only through the
  // named-user entry with read and write.
  const NobodyRun<int> run = RunAsNobody({}, [&] {
    const int fd = ::open(a.c_str(), O_WRONLY | O_APPEND);  // through the ACL's named user
    return fd >= 0 && ::close(fd) == 0 ? 0 : 92;
  });
  if (run.Skipped()) GTEST_SKIP() << run.skipReason;
  EXPECT_EQ(run.result, 0) << "nobody must still write the file through the ACL "
                           << run.abnormalEnd;
}

TEST_F(RunIntegrityTest, EncodingFailsAFileOnlyWhereTheTextWouldBeWritten) {
  const std::string kStroke = "\xC5\x82";  // l with stroke: no byte in Windows-1252
  const struct {
    const char* rule;
    std::string content, search, replacement, nearTerm;
    ReplaceMode mode;
    bool nearTicked;
    std::string expected;
  } cases[] = {
      {"replacement without an occurrence", "kein Treffer \xE4", "alt", kStroke, "",
       ReplaceMode::ModeTextHtml, false, "kein Treffer \xE4"},
      {"search text the file cannot hold", "alt \xE4", kStroke, "neu", "",
       ReplaceMode::ModeTextHtml, false, "alt \xE4"},
      {"proximity term in text mode", "alt \xE4", "alt", "neu", kStroke, ReplaceMode::ModeText,
       true, "neu \xE4"},
      {"proximity term in tag mode", "<alt \xE4>", "alt", "neu", kStroke, ReplaceMode::ModeHtml,
       true, "<neu \xE4>"},
      {"proximity term with a radius", "alt \xE4", "alt", "neu", kStroke, ReplaceMode::ModeTextHtml,
       true, "alt \xE4"},
  };
  // Each case's file holds a single-byte encoded character, and one typed text contains a
  // character the file's encoding cannot hold. None of these cases fails or shows a message. In
  // text and tag mode the proximity term does not stop the replacement. In ModeTextHtml with
  // radius 200, a term the file cannot hold is never near, so the file stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const fs::path file = File("latin.htm", c.content);
    FakeMainView view;
    view.inputs = {c.search, c.replacement, c.nearTerm, false, c.nearTicked, true, 200, c.mode};
    view.SetRows({file.string()});
    const ReplaceRunResult result = SuchenUndErsetzen(view, log_);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(view.MessageBoxes().empty());
    EXPECT_EQ(ReadFile(file), c.expected);
  }
}

// Another program saves the file (in place, as most editors do) right before the rename.
class EditBeforeRename : public SystemFileOperations {
 public:
  EditBeforeRename(fs::path path, int edits) : path_(std::move(path)), edits_(edits) {}

 protected:
  // While edits_ is positive, each name check first writes a numbered edit into the file, counting
  // down, and then stats as usual: with 2, the first check writes "... 2" and the second writes
  // "... 1".
  int StatName(int folderFd, const std::string& name, struct stat& info) override {
    if (edits_ > 0) {
      WriteFile(path_, "alt, vom Editor gespeichert " + std::to_string(edits_--));
    }
    return SystemFileOperations::StatName(folderFd, name, info);
  }

 private:
  fs::path path_;
  int edits_;
};

TEST_F(RunIntegrityTest, AnEditSavedDuringTheRunIsRedoneOnceAndNeverOverwritten) {
  const fs::path a = File("a.htm", "alt");
  view_.SetRows({a.string()});
  EditBeforeRename onceEdited(a, 1);
  ReplaceRunResult result = SuchenUndErsetzen(view_, log_, onceEdited);
  EXPECT_EQ(result.changed, 1);
  EXPECT_EQ(result.failed, 0);
  // After one edit, the run starts over from the edited text, so its "alt" becomes "neu".
  EXPECT_EQ(ReadFile(a), "neu, vom Editor gespeichert 1") << "the run works on the edit";

  WriteFile(a, "alt");
  FakeMainView view;
  view.inputs = view_.inputs;
  view.SetRows({a.string()});
  // With two edits, the retry's check meets another edit; the run then fails the file and reports
  // it rather than overwrite the second edit.
  EditBeforeRename alwaysEdited(a, 2);
  result = SuchenUndErsetzen(view, log_, alwaysEdited);
  EXPECT_EQ(result.changed, 0);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(ReadFile(a), "alt, vom Editor gespeichert 1") << "the other program's edit stays";
  ASSERT_EQ(view.MessageBoxes().size(), 1u);
  EXPECT_NE(view.MessageBoxes()[0].text.find("(Datei wurde während des Ersetzens geändert)"),
            std::string::npos);
  // The new file written for the rename is removed again, so only a.htm is left.
  EXPECT_EQ(SiteEntries(), std::vector<std::string>{"a.htm"}) << "no new file stays";
}

// Records when the run flushes, and can make the flush of the whole file system fail.
class RecordingFlush : public SystemFileOperations {
 public:
  // A syncAllError of 0 passes SyncAll through; any other value is returned instead of flushing.
  explicit RecordingFlush(const FakeMainView& view, int syncAllError = 0)
      : view_(view), syncAllError_(syncAllError) {}
  std::vector<std::string> steps;

 protected:
  int SyncData(int fd) override {
    steps.emplace_back("file");
    return SystemFileOperations::SyncData(fd);
  }
  int RenameOver(int folderFd, const std::string& from, const std::string& to) override {
    steps.emplace_back("rename");
    return SystemFileOperations::RenameOver(folderFd, from, to);
  }
  int SyncAll(int fd) override {
    // Records the message panel's text at the time of the whole-system flush, so the test can see
    // that the flush happens while the run still shows as running.
    steps.emplace_back("all while " + view_.PanelText(kMessagePanel));
    return syncAllError_ != 0 ? syncAllError_ : SystemFileOperations::SyncAll(fd);
  }

 private:
  const FakeMainView& view_;
  int syncAllError_;
};

TEST_F(RunIntegrityTest, WrittenFilesAreFlushedBeforeTheEndIsShown) {
  const fs::path a = File("a.htm", "alt");
  const fs::path b = File("b.htm", "alt");
  view_.SetRows({a.string(), b.string()});
  RecordingFlush atEnd(view_);
  EXPECT_EQ(SuchenUndErsetzen(view_, log_, atEnd).changed, 2);
  // By default no file is flushed on its own: two renames, then a single flush of all while the
  // running text is still shown.
  EXPECT_EQ(atEnd.steps,
            (std::vector<std::string>{"rename", "rename", "all while Ersetzen läuft ..."}));

  WriteFile(a, "alt");
  WriteFile(b, "alt");
  RecordingFlush eachFile(view_);
  ReplaceRunOptions options;
  // syncEachFile flushes each file's data before its rename.
  options.syncEachFile = true;
  EXPECT_EQ(SuchenUndErsetzen(view_, log_, eachFile, options).changed, 2);
  EXPECT_EQ(eachFile.steps, (std::vector<std::string>{"file", "rename", "file", "rename",
                                                      "all while Ersetzen läuft ..."}));
}

TEST_F(RunIntegrityTest, AFailedFlushIsReportedAndCountsAsAFailure) {
  const fs::path a = File("a.htm", "alt");
  view_.SetRows({a.string()});
  RecordingFlush failing(view_, EIO);
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, failing);
  // The one written file counts as failed when the closing flush fails, and a critical message
  // names the folder and the error text with its number.
  EXPECT_EQ(result.failed, 1);
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  EXPECT_EQ(view_.MessageBoxes()[0].text, "Fehler beim Schreiben auf den Datenträger, Ordner ''" +
                                              (dir_ / "site").string() +
                                              "'': Input/output error [5]");
  EXPECT_EQ(view_.MessageBoxes()[0].icon, MessageIcon::Critical);
}

// Fails the read after its first piece, as a disk or network share can.
class FailingSecondRead : public SystemFileOperations {
 protected:
  int ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    // The first call goes through with at most 4096 bytes, and the second returns EIO, so a file
    // longer than 4096 bytes can never be read whole.
    if (reads_++ == 1) return EIO;
    return SystemFileOperations::ReadSome(fd, buffer, std::min<std::size_t>(size, 4096), got);
  }

 private:
  int reads_ = 0;
};

TEST_F(RunIntegrityTest, AReadThatFailsPartWayFailsTheFileInsteadOfShorteningIt) {
  // 10,004 bytes: more than the first 4096-byte piece, so the failing second read is needed.
  const std::string content = "alt " + std::string(10000, 'x');
  const fs::path a = File("a.htm", content);
  view_.SetRows({a.string()});
  FailingSecondRead files;
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, files);
  EXPECT_EQ(result.changed, 0);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(ReadFile(a), content);
}

TEST_F(RunIntegrityTest, LeftoversOfAKilledRunAreRemovedAndThoseOfARunningOneKept) {
  // A child that exits at once and is reaped leaves a process id that no longer runs, which names
  // the stale leftover.
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  // stale carries the ended child's id and running carries this process's id; foreign lacks the
  // id-and-suffix form altogether.
  const std::string stale = ".a.htm.tagfeger-" + std::to_string(ended) + "-abcdefgh";
  const std::string running = ".b.htm.tagfeger-" + std::to_string(::getpid()) + "-abcdefgh";
  const std::string foreign = ".a.htm.tagfeger-notes";
  const fs::path a = File("a.htm", "alt");
  File(stale, "neu");
  File(running, "neu");
  File(foreign, "eigene Notizen");
  view_.SetRows({a.string()});
  EXPECT_EQ(SuchenUndErsetzen(view_, log_).changed, 1);
  // Only the stale name is gone: the one of a live process and the unrelated name stay, and the
  // run leaves no file of its own behind.
  EXPECT_EQ(SiteEntries(), (std::vector<std::string>{foreign, running, "a.htm"}));
}

}  // namespace
}  // namespace tagfeger
