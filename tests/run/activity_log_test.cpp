// Tests of the activity log on real files in a temporary folder.
#include "run/activity_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "util/app_folder.h"

namespace tagfeger {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the file in binary mode, so the CR LF pairs the log writes reach the comparison byte for
// byte and are not translated.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// mkdtemp replaces the six X characters inside the string's own buffer, so the returned pattern is
// the folder it created. A failure is only recorded as a test failure, and the unchanged pattern
// is still returned.
fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "activity_log_XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

class ActivityLogTest : public ::testing::Test {
 protected:
  // Removes the whole temporary folder, including logs written by the test. The error_code
  // overload keeps a failed removal from throwing in teardown.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void WriteLog(std::string_view line, std::string_view name, bool nameOnly) {
    log_.WriteLog(line, name, nameOnly);
  }

  // Members are initialised in declaration order, so dir_ must come before folder_, and folder_
  // before log_, which is built from it.
  fs::path dir_ = MakeTempFolder();
  std::string folder_ = dir_.string() + "/";  // the log's program folder, with its separator
  ActivityLog log_{folder_};                  // as at program start: no path yet
};

// Naming with nameOnly set only records the path. Later lines with an empty name go to that path,
// and each line gets exactly one CR LF appended, even when it already holds CR LF inside it.
TEST_F(ActivityLogTest, AppendsEachLineWithCrLf) {
  const std::string path = folder_ + "Tagfeger.txt";
  WriteLog("", path, true);
  EXPECT_FALSE(fs::exists(path)) << "naming the log must not create it";

  WriteLog("________________________________________", "", false);
  EXPECT_EQ(ReadBytes(path), "________________________________________\r\n")
      << "the first line creates the file";
  WriteLog("", "", false);
  WriteLog("Suche nach=''alt\r\nGr\u00F6\u00DFe''", "", false);
  WriteLog("Anzahl ver\u00E4nderter Dateien: 2", "", false);
  EXPECT_EQ(ReadBytes(path),
            "________________________________________\r\n"
            "\r\n"
            "Suche nach=''alt\r\nGr\u00F6\u00DFe''\r\n"
            "Anzahl ver\u00E4nderter Dateien: 2\r\n");
}

// Writing appends to an existing file instead of truncating it, so the earlier content stays in
// front.
TEST_F(ActivityLogTest, KeepsWhatTheFileHeldBefore) {
  const fs::path path = dir_ / "old.txt";
  std::ofstream(path, std::ios::binary) << "vorher\r\n";
  WriteLog("neu", path.string(), false);
  EXPECT_EQ(ReadBytes(path), "vorher\r\nneu\r\n");
}

TEST_F(ActivityLogTest, NameDecidesWhereTheLogGoes) {
  const struct {
    const char* rule;
    std::string earlierName;  // set before, when not empty
    std::string name;
    std::string expectedPath;
  } cases[] = {
      {"BareNameGoesIntoProgramFolder", "", "x.log", folder_ + "x.log"},
      {"FullPathIsTakenUnchanged", "", folder_ + "logs/x.log", folder_ + "logs/x.log"},
      {"NameWithSeparatorIsTakenUnchanged", "", "logs/x.log", "logs/x.log"},
      {"BackslashIsNoSeparatorOnLinux", "", "D:\\logs\\x.log", folder_ + "D:\\logs\\x.log"},
      {"NoNameEverGivesFallback", "", "", folder_ + "Application.log"},
      {"EmptyNameKeepsEarlierPath", "first.log", "", folder_ + "first.log"},
      {"NewNameReplacesEarlierPath", "first.log", "second.log", folder_ + "second.log"},
  };
  // Every case starts from a fresh log, so the path chosen in one case cannot decide the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    log_ = ActivityLog(folder_);  // as at program start
    // An earlier name is set first, so the two last cases can show that an empty name keeps it and
    // a new name replaces it.
    if (!c.earlierName.empty()) WriteLog("", c.earlierName, true);
    WriteLog("", c.name, true);
    EXPECT_EQ(log_.Path(), c.expectedPath);
  }
  // Every case above uses nameOnly set to true, so the folder must still be empty after all seven.
  EXPECT_TRUE(fs::is_empty(dir_)) << "naming a log must write nothing";
}

// The log opens its path again for each line instead of keeping a file open. After a delete, the
// next line creates the file anew, and after a rename over it, the line goes into the new file.
TEST_F(ActivityLogTest, LinesFollowThePathWhenTheFileIsDeletedOrReplacedBetweenThem) {
  const fs::path path = dir_ / "Tagfeger.txt";
  WriteLog("eins", path.string(), false);
  fs::remove(path);  // "Log l&öschen", or the user in a file manager
  WriteLog("zwei", "", false);
  EXPECT_EQ(ReadBytes(path), "zwei\r\n") << "a deleted log is created afresh";

  // An editor that saves by writing a new file and renaming it over the log.
  std::ofstream(dir_ / "saved.tmp", std::ios::binary) << "bearbeitet\r\n";
  fs::rename(dir_ / "saved.tmp", path);
  WriteLog("drei", "", false);
  EXPECT_EQ(ReadBytes(path), "bearbeitet\r\ndrei\r\n");

  // A copy writes to the same path as the original. The order "vier" then "fünf" shows that both
  // append to the same file.
  const ActivityLog copy = log_;  // a run's copy writes to the same file
  ActivityLog(copy).WriteLog("vier", "", false);
  WriteLog("fünf", "", false);
  EXPECT_EQ(ReadBytes(path), "bearbeitet\r\ndrei\r\nvier\r\nfünf\r\n");
}

// With no name ever given, the first line creates Application.log in the program folder. A later
// bare name sends the next line to a file of that name in the same folder.
TEST_F(ActivityLogTest, WritesToFallbackAndBareNamesInProgramFolder) {
  WriteLog("ohne Namen", "", false);
  EXPECT_EQ(ReadBytes(dir_ / "Application.log"), "ohne Namen\r\n");
  WriteLog("mit Namen", "x.log", false);
  EXPECT_EQ(ReadBytes(dir_ / "x.log"), "mit Namen\r\n");
}

// A default-constructed log takes AppFolder() as its program folder. Only nameOnly calls are made
// here, so no file appears beside the binary.
TEST_F(ActivityLogTest, ProgramFolderIsTheExecutablesFolder) {
  ActivityLog programLog;  // names only: nothing is written beside the test binary
  programLog.WriteLog("", "", true);
  EXPECT_EQ(programLog.Path(), AppFolder() + "Application.log");
  programLog.WriteLog("", "x.log", true);
  EXPECT_EQ(programLog.Path(), AppFolder() + "x.log");
}

// Two logs built with different folders keep separate paths. Naming x.log on one does not move the
// other away from its fallback.
TEST_F(ActivityLogTest, EachLogKeepsItsOwnPath) {
  fs::create_directory(dir_ / "other");
  ActivityLog other((dir_ / "other").string() + "/");
  WriteLog("hier", "x.log", false);
  other.WriteLog("dort", "", false);
  EXPECT_EQ(log_.Path(), folder_ + "x.log");
  EXPECT_EQ(other.Path(), (dir_ / "other" / "Application.log").string());
  EXPECT_EQ(ReadBytes(dir_ / "x.log"), "hier\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "other" / "Application.log"), "dort\r\n");
}

// Each failing path is still taken as the log's path, and the write fails without an exception.
// Naming ok.log again afterwards appends to the file written before the failures.
TEST_F(ActivityLogTest, FailedWriteIsSilentAndLaterWritesWork) {
  fs::create_directory(dir_ / "folder");
  const struct {
    const char* rule;
    std::string path;
  } failing[] = {
      {"PathIsAFolder", (dir_ / "folder").string()},
      {"FolderIsMissing", (dir_ / "missing" / "x.log").string()},
      {"PathRunsThroughAFile", (dir_ / "ok.log" / "x.log").string()},
      {"NulByteInName", folder_ + std::string("ok.log\0x", 8)},
      {"DiskIsFull", "/dev/full"},
  };
  WriteLog("eins", "ok.log", false);
  for (const auto& c : failing) {
    SCOPED_TRACE(c.rule);
    // Some systems have no /dev/full, and there this case is skipped instead of failing on a plain
    // missing path.
    if (c.path == "/dev/full" && !fs::exists(c.path)) continue;  // no such device here
    WriteLog("verloren", c.path, false);
    EXPECT_EQ(log_.Path(), c.path);
  }
  // A failed write must not replace the folder with a file, nor create the missing folder on the
  // way.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  WriteLog("zwei", "ok.log", false);
  EXPECT_EQ(ReadBytes(dir_ / "ok.log"), "eins\r\nzwei\r\n");
}

// LogDateTimeText formats a local time by the given locale: a short date with a four-digit year,
// then the time with seconds. The C locale gives a month name, and fr_CA spells out h, min and s.
TEST(LogDateTimeTextTest, ShortDateWithFullYearAndTimeWithSeconds) {
  const auto lastSecondOf2005 = std::chrono::local_days{2005y / 12 / 31} + 23h + 59min + 58s;
  const auto earlyMorning = std::chrono::local_days{2006y / 1 / 2} + 3h + 4min + 5s;
  const struct {
    const char* locale;
    std::chrono::local_seconds when;
    std::string expected;
  } cases[] = {
      {"de_DE", lastSecondOf2005, "31.12.2005 23:59:58"},
      {"de_DE", earlyMorning, "02.01.2006 03:04:05"},
      {"C", lastSecondOf2005, "31 Dec 2005 23:59:58"},
      {"fr_CA", earlyMorning, "2006-01-02 03 h 04 min 05 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LogDateTimeText(c.when, c.locale), c.expected);
  }
}

}  // namespace
}  // namespace tagfeger
