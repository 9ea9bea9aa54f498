// Runs the built tagfeger-cli as a child process with chosen standard descriptors.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tagfeger::cli::testing {

// How a child ended and what it wrote.
struct ChildResult {
  int exitCode = -1;   // -1 when the child ended by a signal
  int termSignal = 0;  // the signal that ended it, else 0
  long maxRssKb = 0;   // the child's peak resident memory
  std::string out;     // standard output when captured, else empty
  std::string err;     // standard error
};

// Standard descriptors for the child. Input -1 reads /dev/null; output -1 is captured into a
// temporary file; kClosedFd starts the child with that descriptor closed.
struct ChildFds {
  int input = -1;
  int output = -1;
};

inline constexpr int kClosedFd = -2;

// Where the child runs: the program file (empty: ProgramIn the scratch folder's "program") and the
// current folder (empty: the parent's).
struct ChildPlace {
  std::string program;
  std::filesystem::path workingFolder;
};

// A temporary folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` exactly to a file `name` in the folder and returns its path.
  [[nodiscard]] std::string WriteFile(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The built tagfeger-cli as a program in `folder` (a hard link, or a copy where none can be
// made), made with its folder on first use. A program that may write beside itself keeps its
// options.ini, its log and its undo journals there, so every run a test starts through such a
// copy in a temporary folder leaves them in that folder and never beside the built program.
[[nodiscard]] std::filesystem::path ProgramIn(const std::filesystem::path& folder);

// Starts tagfeger-cli with `args` and the given descriptors, waits for it, and returns what
// happened. Standard error is always captured. The child starts with SIGPIPE at its default
// action, so a program that does not guard against it dies by the signal.
ChildResult RunCliProcess(const std::vector<std::string>& args, const ChildFds& fds,
                          const TempFolder& scratch, const ChildPlace& place = {});

// Convenience: the document comes from a regular file holding `input`; output is captured.
ChildResult RunCliOnInput(const std::vector<std::string>& args, const std::string& input,
                          const TempFolder& scratch);

// The number of lines in text: newline characters, plus one for an unterminated last line.
[[nodiscard]] int CountLines(const std::string& text);

}  // namespace tagfeger::cli::testing
