// Tests of the program folder as the running test binary sees it, and of where the program's
// files live, on real temporary folders.
#include "util/app_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/as_nobody.h"
#include "util/file_exists.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

TEST(AppFolderTest, NamesTheFolderOfTheRunningBinary) {
  // The expected folder is the canonical build folder with AddBackslash's trailing separator, and
  // the test binary must be inside it.
  const std::string folder = AppFolder();
  // The build folder may lie behind a symbolic link; the system reports the resolved path.
  const std::string expected =
      AddBackslash(std::filesystem::canonical(TAGFEGER_TEST_BINARY_DIR).string());
  EXPECT_EQ(folder, expected);
  EXPECT_TRUE(FileExists(folder + TAGFEGER_TEST_BINARY_NAME));
}

TEST(AppFolderTest, EndsWithExactlyOneSeparator) {
  const std::string folder = AppFolder();
  // The size check guards the index size - 2. The last character must be the separator and the one
  // before must not be, so no doubled separator passes.
  ASSERT_GE(folder.size(), 2u);
  EXPECT_EQ(folder.back(), kPathSeparator);
  EXPECT_NE(folder[folder.size() - 2], kPathSeparator);
}

// A temporary folder that nobody may enter too, removed with all it holds.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable string. It
    // creates the folder for its owner only, so 0755 lets other users enter it.
    std::string pattern = (std::filesystem::temp_directory_path() / "tagfeger-places-XXXXXX");
    path_ = ::mkdtemp(pattern.data());
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
  }
  ~TempFolder() {
    // Each entry gets owner permissions back first, since a test may have made folders read-only
    // and removal would then fail; the error_code forms keep the destructor from throwing.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Joins relative onto the folder with the std::filesystem / operator.
  [[nodiscard]] std::string Path(std::string_view relative = {}) const {
    return (std::filesystem::path(path_) / relative).string();
  }

 private:
  std::string path_;
};

// An environment of exactly the given variables.
EnvironmentReader Environment(const std::map<std::string, std::string>& variables) {
  // The map is copied into the reader, so the returned pointers stay valid as long as the reader
  // lives; an unknown name reads as nullptr, the same as an unset variable.
  return [variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(FilePlacesTest, AWritableProgramFolderKeepsEverythingNextToTheProgram) {
  const TempFolder program;
  const std::string folder = program.Path() + "/";
  // The program folder is writable and is not the install folder /usr/bin, so everything stays
  // next to the program and there is no system options file.
  const FilePlaces places = FindFilePlaces(folder, "/usr/bin", Environment({{"HOME", "/h"}}));
  EXPECT_TRUE(places.portable);
  EXPECT_EQ(places.optionsFile, folder + "options.ini");
  EXPECT_EQ(places.logFile, folder + "Tagfeger.txt");
  EXPECT_TRUE(places.systemOptionsFile.empty());
}

// Where the desktop's places are, from the variables or their defaults.
TEST(FilePlacesTest, TheFolderItIsInstalledToUsesTheDesktopsPlaces) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* options;
    const char* systemOptions;
    const char* log;
  };
  // Trailing slashes in HOME and XDG_STATE_HOME give no doubled separator, and the first entry of
  // XDG_CONFIG_DIRS names the system options. Empty or relative values fall back to the defaults,
  // or for XDG_CONFIG_DIRS to the next absolute entry.
  const Case cases[] = {
      {"defaults under HOME",
       {{"HOME", "/home/anna/"}},
       "/home/anna/.config/tagfeger/options.ini",
       "/etc/xdg/tagfeger/options.ini",
       "/home/anna/.local/state/tagfeger/Tagfeger.txt"},
      {"variables set",
       {{"HOME", "/home/anna"},
        {"XDG_CONFIG_HOME", "/c"},
        {"XDG_CONFIG_DIRS", "/etc/sys/:/etc/xdg"},
        {"XDG_STATE_HOME", "/s/"}},
       "/c/tagfeger/options.ini",
       "/etc/sys/tagfeger/options.ini",
       "/s/tagfeger/Tagfeger.txt"},
      {"empty and relative values count as unset",
       {{"HOME", "/home/anna"},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_CONFIG_DIRS", "rel:/first"},
        {"XDG_STATE_HOME", "state"}},
       "/home/anna/.config/tagfeger/options.ini",
       "/first/tagfeger/options.ini",
       "/home/anna/.local/state/tagfeger/Tagfeger.txt"},
  };
  // Passing the same folder as the install folder must give the desktop places even though the
  // folder is writable.
  const TempFolder program;  // writable, but it is where the program is installed
  for (const Case& c : cases) {
    // SCOPED_TRACE names the failing case in each message.
    SCOPED_TRACE(c.name);
    const FilePlaces places =
        FindFilePlaces(program.Path() + "/", program.Path(), Environment(c.variables));
    EXPECT_FALSE(places.portable);
    EXPECT_EQ(places.optionsFile, c.options);
    EXPECT_EQ(places.systemOptionsFile, c.systemOptions);
    EXPECT_EQ(places.logFile, c.log);
    // LogFolder ends with a separator, so appending the file name gives the log path back.
    EXPECT_EQ(places.LogFolder() + "Tagfeger.txt", c.log);
  }
}

// Root may write anywhere, so the read-only folder is met as the user nobody.
TEST(FilePlacesTest, AReadOnlyProgramFolderUsesTheDesktopsPlaces) {
  const TempFolder program;
  ::chmod(program.Path().c_str(), 0555);
  const NobodyRun<std::string> run =
      RunAsNobody({.currentUserUnlessRoot = true}, [&program]() -> std::string {
        const FilePlaces places =
            FindFilePlaces(program.Path() + "/", "/usr/bin", Environment({{"HOME", "/h"}}));
        return (places.portable ? "portable " : "desktop ") + places.logFile;
      });
  ASSERT_FALSE(run.Skipped()) << run.skipReason;
  ASSERT_TRUE(run.abnormalEnd.empty()) << run.abnormalEnd;
  EXPECT_EQ(*run.result, "desktop /h/.local/state/tagfeger/Tagfeger.txt");
}

TEST(FilePlacesTest, TheUsersOptionsWinOverTheSystemDefault) {
  const TempFolder folder;
  // The program folder does not exist, so the places are not portable, and all three are pointed
  // into the temporary folder.
  const FilePlaces places = FindFilePlaces("/nonexistent/", "/usr/bin",
                                           Environment({{"XDG_CONFIG_HOME", folder.Path("user")},
                                                        {"XDG_CONFIG_DIRS", folder.Path("sys")},
                                                        {"XDG_STATE_HOME", folder.Path("state")}}));
  ASSERT_FALSE(places.portable);
  // The user file wins if it exists, then the system file if it exists, and otherwise the user
  // path is used. The steps cover neither file, only the system one, then both.
  EXPECT_EQ(places.OptionsFileToRead(), places.optionsFile);  // neither exists
  ASSERT_TRUE(CreateFolderOf(places.systemOptionsFile));
  std::ofstream(places.systemOptionsFile) << "[Include]\n";
  EXPECT_EQ(places.OptionsFileToRead(), places.systemOptionsFile);
  ASSERT_TRUE(CreateFolderOf(places.optionsFile));
  std::ofstream(places.optionsFile) << "[Include]\n";
  EXPECT_EQ(places.OptionsFileToRead(), places.optionsFile);
}

TEST(FilePlacesTest, TheLogFolderIsCreatedWithItsParentsForTheUserAlone) {
  const TempFolder folder;
  const std::string log = folder.Path("state/deeper/tagfeger/Tagfeger.txt");
  // Creates every missing parent; only the deepest folder is checked for mode 0700.
  EXPECT_TRUE(CreateFolderOf(log));
  struct stat status {};
  ASSERT_EQ(::stat(folder.Path("state/deeper/tagfeger").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // A second call on existing folders still succeeds, while a plain file where a folder belongs
  // makes it fail.
  EXPECT_TRUE(CreateFolderOf(log));  // already there
  std::ofstream(folder.Path("file")) << "x";
  EXPECT_FALSE(CreateFolderOf(folder.Path("file/Tagfeger.txt")));  // a file in the way
}

}  // namespace
}  // namespace tagfeger
