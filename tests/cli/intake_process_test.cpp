// Process tests of tagfeger-cli's intake: a path it cannot examine is named on one line and the
// rest is taken in and processed, and "?" is an ordinary character in names.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_tree.h"
#include "tests/support/as_nobody.h"

namespace tagfeger::cli::testing {
namespace {

namespace fs = std::filesystem;

// Removes everything below the open folder `fd`, through descriptors, so that paths longer than
// the system takes are no obstacle.
void RemoveBelow(int fd) {
  const int listFd = ::dup(fd);
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) {
    if (::unlinkat(fd, name.c_str(), 0) == 0) continue;
    const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) continue;
    RemoveBelow(child);
    ::close(child);
    ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
}

class IntakeProcessTest : public CliTreeTest {
 protected:
  void TearDown() override {
    const int fd = ::open(work_.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      RemoveBelow(fd);
      ::close(fd);
    }
  }

  // A folder below site whose path is longer than PATH_MAX, holding one page: made through
  // descriptors, as no path can name it.
  std::string MakeTooLongPath() const {
    const std::string segment(200, 'd');
    int fd = ::open(At("site").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string path = At("site");
    for (int depth = 0; depth < 25 && fd >= 0; ++depth) {
      ::mkdirat(fd, segment.c_str(), 0755);
      const int next = ::openat(fd, segment.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      fd = next;
      path += "/" + segment;
    }
    if (fd < 0) return {};
    const int file = ::openat(fd, "deep.htm", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0) (void)!::write(file, "alt", 3);
    ::close(file);
    ::close(fd);
    return path;
  }
};

TEST_F(IntakeProcessTest, PathThatCannotBeExaminedIsNamedAndTheRestIsProcessed) {
  Write({{"site/a.htm", "alt"}, {"site/sub/b.htm", "alt"}});
  const std::string tooLong = MakeTooLongPath();
  ASSERT_GT(tooLong.size(), static_cast<std::size_t>(PATH_MAX));
  const ChildResult result = Run({"--search", "alt", "--replace", "neu", "--log", "run.log", "site",
                                  "vanished.htm", "site/sub"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("\ntagfeger-cli: " + At("vanished.htm") +
                            ": No such file or directory [2]\n"),
            std::string::npos)
      << result.err;
  const std::size_t deep = result.err.find("\ntagfeger-cli: " + At("site") + "/ddd");
  ASSERT_NE(deep, std::string::npos) << result.err;
  EXPECT_EQ(
      result.err.substr(deep + 1).find(": File name too long [36]\n"),
      result.err.substr(deep + 1).find('\n') - std::string(": File name too long [36]").size())
      << result.err;
  EXPECT_EQ(result.err.find("Eintragung abgebrochen"), std::string::npos) << result.err;
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 2 Dateien verändert.");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "neu");
  EXPECT_EQ(ReadBytes(At("site/sub/b.htm")), "neu");
}

// Permission bits bind only a user who is not root.
TEST_F(IntakeProcessTest, UnreadableFolderIsNamedAndTheRestIsProcessed) {
  if (const std::string why = WhyNobodyIsOutOfReach(); !why.empty()) GTEST_SKIP() << why;
  Write({{"site/a.htm", "alt"}, {"site/locked/b.htm", "alt"}});
  for (const fs::path& open : {programFolder_.Path(), work_.Path(), scratch_.Path(),
                               fs::path(At("site")), fs::path(At("site/a.htm"))}) {
    fs::permissions(open, fs::perms::all);
  }
  fs::permissions(At("site/locked"), fs::perms::none);
  const NobodyRun<std::string> run = RunAsNobody({}, [this] {
    const ChildResult result =
        Run({"--search", "alt", "--replace", "neu", "--log", scratch_.Path() / "run.log", "site"});
    return std::to_string(result.exitCode) + "\n" + result.err;
  });
  fs::permissions(At("site/locked"), fs::perms::owner_all);
  ASSERT_TRUE(run.result) << run.skipReason << run.abnormalEnd;
  EXPECT_TRUE(run.result->starts_with("1\n")) << *run.result;
  EXPECT_NE(run.result->find("tagfeger-cli: " + At("site/locked") + ": Permission denied [13]\n"),
            std::string::npos)
      << *run.result;
  EXPECT_EQ(LastLine(*run.result), "Ersetzen beendet: 1 Dateien verändert.");
  EXPECT_EQ(ReadBytes(At("site/a.htm")), "neu");
  EXPECT_EQ(ReadBytes(At("site/locked/b.htm")), "alt");
}

// On Linux "?" is a character like any other; the rule that refused it was made for names that
// another system could not convert.
TEST_F(IntakeProcessTest, QuestionMarkIsAnOrdinaryCharacterInScansAndNamedPaths) {
  Write({{"site/what?.htm", "alt"}, {"site/q?dir/x.htm", "alt"}, {"named?.htm", "alt"}});
  const ChildResult result =
      Run({"--search", "alt", "--replace", "neu", "--log", "run.log", "site", "named?.htm"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(LastLine(result.err), "Ersetzen beendet: 3 Dateien verändert.");
  for (const char* file : {"site/what?.htm", "site/q?dir/x.htm", "named?.htm"}) {
    EXPECT_EQ(ReadBytes(At(file)), "neu") << file;
  }
}

}  // namespace
}  // namespace tagfeger::cli::testing
