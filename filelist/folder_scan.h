// The recursive folder scan of the intake: the files below a dropped folder, each with the
// identity that tells whether two paths name one file, and the links it would not follow.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/run_observer.h"
#include "util/file_status.h"

namespace tagfeger {

// A file found by ScanFolder.
struct FoundFile {
  // The scanned folder's path as given, then the names below it: the path the list shows.
  std::string path;
  // The same file with every symbolic link resolved. Two found files are one file exactly
  // when their identities are equal byte for byte. A dangling link is its own identity.
  std::string identity;
  // Reached through a symbolic link below the scanned folder: the file itself is a link, or a
  // folder on its way was entered through one.
  bool throughLink = false;
};

// Receives the files a scan finds, in the order found; the views last for the call only.
class FoundFileSink {
 public:
  virtual ~FoundFileSink() = default;
  // A file as FoundFile describes it.
  virtual void AddFound(std::string_view path, std::string_view identity, bool throughLink) = 0;
};

// What ScanFolder found.
struct ScanFindings {
  std::vector<FoundFile> files;
  // Links below the scanned folder whose targets lie outside every folder of the drop, as
  // reached (path as given, then names), in the order met. Neither listed nor entered.
  std::vector<std::string> skippedLinks;
  // With IntakeOptions::carryOnAfterErrors: the paths that could not be examined, in the order
  // met, each with its failure.
  std::vector<FileStatus> problems;
  // The scan ended early because IntakeOptions::shouldStop asked for it; the lists are partial.
  bool stopped = false;
};

// How an intake meets a path it cannot examine (a folder without permission, an entry that
// vanished, a path too long for the system).
struct IntakeOptions {
  // false (the window): the intake stops there and says so. true (tagfeger-cli, as grep -r
  // does): the path is noted in problems, and the rest is taken in.
  bool carryOnAfterErrors = false;
  // A dropped file is taken whatever its ending (tagfeger-cli, as rg and sd do with files named
  // on their command line); the window takes only the endings of the extension list.
  bool namedFilesWhateverEnding = false;
  // Files and folders whose names match one of these shell patterns (fnmatch) are left out,
  // below dropped folders and when dropped themselves.
  std::vector<std::string> exclude{};
  // Asked at every yield (after each folder's listing, every 64 files added) and before each
  // file is added; true ends the intake there, keeping the rows added so far (the window's
  // stop command). Empty: the intake runs to its end.
  std::function<bool()> shouldStop{};
};

// Whether name matches one of the shell patterns (fnmatch, a leading "." matched only by a ".").
[[nodiscard]] bool MatchesAnyPattern(std::string_view name,
                                     const std::vector<std::string>& patterns);

// Collects the files below folder into found (emptied first when reset is set): first the
// folder's own files in name order, then everything below its last subfolder, then below the
// one before, back to the first; folders entered through symbolic links come after all others,
// in the order their links were met, so that a folder reached both ways is entered by its own
// name. Entries whose names begin with "." or match a pattern of options.exclude are skipped,
// hidden entries are not; "?" is an ordinary character in a name.
// A folder reached a second time through links in the same scan is not entered again.
// Yields to `observer` once after each folder's listing.
//
// Symbolic links below folder are followed only when their target, fully resolved, lies inside
// folder or inside one of dropFolders (resolved paths: the folders of the same drop); other
// links are added to found.skippedLinks. A dangling link is found as a file that is its own
// identity. folder itself is taken as given, link or not; its files' identities start with
// its resolved path.
//
// With skipUnreadable set, entries and folders that cannot be examined for lack of permission
// are skipped silently. With options.carryOnAfterErrors, any other failure is added to
// found.problems and the scan goes on past the entry or folder. Otherwise any other failure
// (and with skipUnreadable cleared, any failure at all) ends the whole scan and is returned;
// found then holds what was found so far.
FileStatus ScanFolder(RunObserver& observer, std::string_view folder, bool reset,
                      bool skipUnreadable, const std::vector<std::string>& dropFolders,
                      ScanFindings& found, const IntakeOptions& options = {});

// The same with the files going to `files` as they are found, for a caller that keeps them in
// its own form; found.files is left as it is (reset empties the other lists of found).
FileStatus ScanFolder(RunObserver& observer, std::string_view folder, bool reset,
                      bool skipUnreadable, const std::vector<std::string>& dropFolders,
                      FoundFileSink& files, ScanFindings& found, const IntakeOptions& options = {});

}  // namespace tagfeger
