// Handing a file to the desktop's opener (one argument, no shell in between) and to the
// user's text editor, at a line where it takes one.
#include "ui/desktop_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/editor_line.h"

namespace tagfeger {
namespace {

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments into a
// file, and restores PATH afterwards.
class FakeOpener {
 public:
  // Each process gets its own folder, named with its process id, so two test processes running at
  // once never share a script or a report.
  FakeOpener()
      : folder_(std::filesystem::temp_directory_path() /
                ("tagfeger-opener-" + std::to_string(::getpid()))),
        report_((folder_ / "report.txt").string()) {
    // The bin folder must exist before the script is written into it; otherwise the stream opens
    // nothing and no script appears.
    std::filesystem::create_directories(folder_ / "bin");
    const char* path = std::getenv("PATH");
    // An unset PATH is kept as an empty string, so the destructor sets PATH to "" and does not
    // unset it.
    oldPath_ = path != nullptr ? path : "";
    const std::filesystem::path opener = folder_ / "bin" / "xdg-open";
    // The script prints its argument count, then each argument on a line of its own, into a
    // ".part" file and renames it into place. Report therefore never sees a half-written file. The
    // script sets its own PATH so that printf and mv come from the system folders.
    std::ofstream(opener) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                 report_ + ".part' && mv '" + report_ + ".part' '" + report_ +
                                 "'\n";
    ::chmod(opener.c_str(), 0755);
    // The bin folder goes first on PATH, so a lookup of xdg-open finds this script before any
    // installed one.
    setenv("PATH", ((folder_ / "bin").string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() {
    // PATH is restored before the folder is removed, so later tests never search a deleted folder.
    setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // What the opener was given; waits for the detached process to write it.
  [[nodiscard]] std::string Report() const {
    // Up to 500 tries 20 ms apart, about ten seconds in all, because the opener runs detached and
    // may write its report after OpenWithDesktop has returned.
    for (int attempt = 0; attempt < 500; ++attempt) {
      std::ifstream file(report_);
      if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // No expected report ever equals this text, so a comparison against it fails and shows why.
    return "(the opener was not started)";
  }

 private:
  std::filesystem::path folder_;
  std::string report_;
  std::string oldPath_;
};

// The path holds a space, a semicolon, a command substitution and both kinds of quote. If a shell
// parsed it, the count would not be 1, the path would come out changed, or touch would run.
TEST(DesktopOpenTest, PassesAnAbsolutePathAsOneArgumentWithoutAShell) {
  const FakeOpener opener;
  const std::string path = "/d/a b;$(touch x) 'q' \"z\".htm";
  EXPECT_TRUE(OpenWithDesktop(path));
  EXPECT_EQ(opener.Report(), "1\n" + path + "\n");
}

TEST(DesktopOpenTest, KeepsARelativePathFromReadingAsAnOption) {
  const FakeOpener opener;
  EXPECT_TRUE(OpenWithDesktop("-n.htm"));
  // A relative path that starts with '-' is expected with "./" in front, so xdg-open cannot read
  // it as an option.
  EXPECT_EQ(opener.Report(), "1\n./-n.htm\n");
}

// The Exec rows expect these rules: %U, %u, %f and %F become the file; %i is dropped; %% becomes
// one '%'; double-quoted words lose their quotes and backslash escapes; outer spaces are ignored;
// an empty Exec gives an empty command. A value with no file code gets the file appended.
TEST(DesktopEntryCommandTest, SplitsTheExecValueAndPutsTheFileInItsField) {
  const std::string path = "/d/a b.ini";
  const struct {
    const char* exec;
    std::vector<std::string> command;
  } cases[] = {
      {"\"/usr/bin/gedit\" --new-window %U", {"/usr/bin/gedit", "--new-window", path}},
      {"kate -b %u %i", {"kate", "-b", path}},
      {"ed %f %F", {"ed", path}},
      {"sh -c \"echo \\\"a b\\\"\" 100%%", {"sh", "-c", "echo \"a b\"", "100%", path}},
      {"  mousepad  ", {"mousepad", path}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exec);
    // For example, "ed %f %F" yields {"ed", path}: the file is put in once and the second code
    // adds nothing.
    EXPECT_EQ(DesktopEntryCommand(c.exec, path), c.command);
  }
}

// Each editor's own line syntax is inserted before the file's argument, and code's "-g" replaces
// the path with "path:N". The program is judged by the last part of its path, so
// "/usr/share/code/code" counts as code. A line of 0 changes nothing, and so does a file that is
// not an argument of its own.
TEST(CommandAtLineTest, EachKnownEditorGetsTheLineItsOwnWay) {
  const std::string path = "/d/a b.htm";
  using Command = std::vector<std::string>;
  const struct {
    const char* rule;
    Command command;
    std::int64_t line;
    Command expected;
  } cases[] = {
      {"gedit: +N before the file",
       {"/usr/bin/gedit", "--new-window", path},
       12,
       {"/usr/bin/gedit", "--new-window", "+12", path}},
      {"gnome-text-editor: +N", {"gnome-text-editor", path}, 3, {"gnome-text-editor", "+3", path}},
      {"pluma: +N", {"pluma", path}, 3, {"pluma", "+3", path}},
      {"xed: +N", {"xed", path}, 3, {"xed", "+3", path}},
      {"vim in a terminal entry: +N", {"vim", path}, 7, {"vim", "+7", path}},
      {"kate: -l N", {"kate", "-b", path}, 40, {"kate", "-b", "-l", "40", path}},
      {"mousepad: --line N", {"mousepad", path}, 5, {"mousepad", "--line", "5", path}},
      {"code: -g FILE:N",
       {"/usr/share/code/code", "--unity-launch", path},
       9,
       {"/usr/share/code/code", "--unity-launch", "-g", path + ":9"}},
      {"an unknown editor gets the file alone", {"leafpad", path}, 9, {"leafpad", path}},
      {"a name that only contains a known one is unknown",
       {"gedit-helper", path},
       9,
       {"gedit-helper", path}},
      {"no line: unchanged", {"gedit", path}, 0, {"gedit", path}},
      {"the file inside another argument: unchanged",
       {"gedit", "--file=" + path},
       9,
       {"gedit", "--file=" + path}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(CommandAtLine(c.command, path, c.line), c.expected);
  }
}

// A desktop of its own: a stand-in xdg-mime that names the text editor's entry (or none), the
// entries in a data folder of their own, a stand-in terminal, and VISUAL and EDITOR as each
// case sets them. Every started program is the recorder, which reports its arguments.
class TextEditorTest : public ::testing::Test {
 protected:
  // SetUp saves and then unsets each of these variables so that the host's desktop and editor
  // settings cannot reach a case. saved_ only holds the variables that were set, so TearDown can
  // tell an unset variable from an empty one.
  void SetUp() override {
    for (const char* name :
         {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "VISUAL", "EDITOR", "TERMINAL"}) {
      const char* value = std::getenv(name);
      if (value != nullptr) saved_[name] = value;
      ::unsetenv(name);
    }
    std::filesystem::create_directories(folder_ / "bin");
    std::filesystem::create_directories(folder_ / "data" / "applications");
    // Every program that is started records its arguments the same way the opener script does. The
    // copy named x-terminal-emulator records the terminal's own arguments, "-e" included.
    WriteScript("recorder", "printf '%s\\n' \"$#\" \"$@\" > '" + Report() + ".part' && mv '" +
                                Report() + ".part' '" + Report() + "'");
    std::filesystem::copy_file(folder_ / "bin" / "recorder",
                               folder_ / "bin" / "x-terminal-emulator");
    ::setenv("PATH", ((folder_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (folder_ / "nothing").c_str(), 1);
  }
  // Each variable gets its saved value back, or is unset if it had none.
  void TearDown() override {
    for (const char* name :
         {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "VISUAL", "EDITOR", "TERMINAL"}) {
      const auto found = saved_.find(name);
      if (found != saved_.end()) {
        ::setenv(name, found->second.c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    std::filesystem::remove_all(folder_);
  }

  // Each script sets its own PATH, so it still finds printf and mv even though the test's PATH
  // starts with the bin folder.
  void WriteScript(const std::string& name, const std::string& body) const {
    const std::filesystem::path script = folder_ / "bin" / name;
    std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    ::chmod(script.c_str(), 0755);
  }
  void NameTextEditor(const std::string& id) const {
    // An empty id makes xdg-mime print nothing and succeed, which is the case of no desktop text
    // editor.
    WriteScript("xdg-mime", id.empty() ? "exit 0" : "echo '" + id + "'");
  }
  void AddEntry(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / "data" / "applications" / name) << content;
  }
  [[nodiscard]] std::string Bin() const { return (folder_ / "bin").string(); }
  [[nodiscard]] std::string Report() const { return (folder_ / "report.txt").string(); }
  // What the started program was given; waits for the detached process to write it.
  [[nodiscard]] std::string StartedWith() const {
    // The same polling as in the opener fixture: about ten seconds for the detached program to
    // write its report.
    for (int attempt = 0; attempt < 500; ++attempt) {
      std::ifstream file(Report());
      if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(nothing was started)";
  }

 private:
  // The folder name carries the process id, so test processes running at once stay apart.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("tagfeger-editor-" + std::to_string(::getpid()));
  std::map<std::string, std::string> saved_;
};

// The entry's action section carries a different Exec, which must be ignored. EDITOR is set to
// show that a desktop entry comes before it.
TEST_F(TextEditorTest, TheDesktopsTextEditorGetsTheFile) {
  NameTextEditor("fake-edit.desktop");
  AddEntry("fake-edit.desktop", "[Desktop Entry]\nName=Edit\nExec=" + Bin() +
                                    "/recorder --new-window %F\nTerminal=false\n"
                                    "[Desktop Action other]\nExec=wrong\n");
  ::setenv("EDITOR", "never-used", 1);
  EXPECT_EQ(OpenInTextEditor("/d/options.ini"), EditorStart::Started);
  // Two arguments: the option and the path that replaced %F.
  EXPECT_EQ(StartedWith(), "2\n--new-window\n/d/options.ini\n");
}

TEST_F(TextEditorTest, AnEntryForTheTerminalRunsInOne) {
  NameTextEditor("fake-vi.desktop");
  AddEntry("fake-vi.desktop", "[Desktop Entry]\nExec=vi %f\nTerminal=true\n");
  EXPECT_EQ(OpenInTextEditor("/d/Tagfeger.txt"), EditorStart::Started);
  // Terminal=true starts the terminal with "-e" and then the entry's command: 3 arguments.
  EXPECT_EQ(StartedWith(), "3\n-e\nvi\n/d/Tagfeger.txt\n");
}

// Without a desktop editor, VISUAL (else EDITOR) in a terminal; the shell splits the variable,
// the path stays one word.
TEST_F(TextEditorTest, WithoutADesktopEditorTheUsersEditorRunsInATerminal) {
  // The first row has no desktop answer and leaves VISUAL unset, so EDITOR applies. The second row
  // names an entry that does not exist and sets VISUAL. Both expect the same command, because sh
  // expands the variable only when it runs.
  const struct {
    const char* textEditor;  // what xdg-mime names
    const char* visual;
    const char* editor;
  } cases[] = {
      {"", nullptr, "nano -w"},
      {"missing.desktop", "vim", "nano"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textEditor);
    // The last row's report is removed, so StartedWith waits for this row's program.
    std::filesystem::remove(Report());
    NameTextEditor(c.textEditor);
    if (c.visual != nullptr) ::setenv("VISUAL", c.visual, 1);
    ::setenv("EDITOR", c.editor, 1);
    EXPECT_EQ(OpenInTextEditor("/d/a b.ini"), EditorStart::Started);
    // The terminal receives six arguments: -e, sh, -c, the script, "tagfeger" as $0 and the path
    // as $1, so the path stays one word.
    EXPECT_EQ(StartedWith(),
              "6\n-e\nsh\n-c\nexec ${VISUAL:-$EDITOR} \"$1\"\ntagfeger\n/d/a b.ini\n");
  }
}

// The desktop's editor is told the line when its program is one that takes a line.
TEST_F(TextEditorTest, TheDesktopsEditorOpensTheFileAtTheLine) {
  // The recorder is copied under the name gedit, so the line rule for gedit applies and the
  // arguments are still recorded.
  std::filesystem::copy_file(Bin() + "/recorder", Bin() + "/gedit");
  NameTextEditor("org.gnome.gedit.desktop");
  AddEntry("org.gnome.gedit.desktop",
           "[Desktop Entry]\nExec=" + Bin() + "/gedit --new-window %U\nTerminal=false\n");
  EXPECT_EQ(OpenInTextEditorAtLine("/d/a b.htm", 12), EditorStart::Started);
  EXPECT_EQ(StartedWith(), "3\n--new-window\n+12\n/d/a b.htm\n");
}

// VISUAL or EDITOR as "vi +N FILE": the line and the path reach the shell as parameters of their
// own, which it never parses.
TEST_F(TextEditorTest, TheUsersEditorGetsPlusTheLineBeforeTheFile) {
  NameTextEditor("");
  ::setenv("VISUAL", "vim", 1);
  // The path contains "$(x)", which would run if the shell parsed it. The path arrives as $1 and
  // the line as $2, and the script writes "+$2", so the editor gets "+7".
  EXPECT_EQ(OpenInTextEditorAtLine("/d/$(x) a.htm", 7), EditorStart::Started);
  EXPECT_EQ(StartedWith(),
            "7\n-e\nsh\n-c\nexec ${VISUAL:-$EDITOR} \"+$2\" \"$1\"\ntagfeger\n/d/$(x) a.htm\n7\n");
}

TEST_F(TextEditorTest, NoEditorAnywhereIsSaid) {
  NameTextEditor("");
  // SetUp left VISUAL and EDITOR unset and xdg-mime names nothing, so no program is started and
  // there is no report to check.
  EXPECT_EQ(OpenInTextEditor("/d/options.ini"), EditorStart::NoEditor);
}

}  // namespace
}  // namespace tagfeger
