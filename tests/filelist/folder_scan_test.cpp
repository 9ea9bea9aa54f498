// The recursive folder scan on real folders: order, skipped names, links, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/drop_intake.h"
#include "filelist/folder_listing.h"
#include "tests/filelist/temp_tree.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

using Paths = std::vector<std::string>;

Paths Scan(const std::string& folder, bool skipUnreadable = false) {
  FakeMainView view;
  Paths found = {"left over from before"};
  const FileStatus status = ScanFolder(view, folder, true, skipUnreadable, found);
  EXPECT_TRUE(status.Ok()) << status.path << ": " << status.ErrorText();
  return found;
}

TEST(ScanFolderTest, OwnFilesFirstThenSubfoldersFromTheLastListedBack) {
  const TempTree tree;
  for (const char* file :
       {"b.htm", "a.htm", "S1/c.htm", "S2/d.htm", "S2/T/e.htm", "S2/U/f.txt", "Z.htm"}) {
    tree.AddFile(file);
  }
  const std::string d = tree.Root() + "/";
  EXPECT_EQ(Scan(tree.Root()), (Paths{d + "Z.htm", d + "a.htm", d + "b.htm", d + "S2/d.htm",
                                      d + "S2/U/f.txt", d + "S2/T/e.htm", d + "S1/c.htm"}));
}

TEST(ScanFolderTest, FolderPathEndingInTheSeparatorGetsNoSecondOne) {
  const TempTree tree;
  tree.AddFile("a.htm");
  EXPECT_EQ(Scan(tree.Root() + "/"), (Paths{tree.Path("a.htm")}));
}

TEST(ScanFolderTest, ResetClearedAppendsToWhatWasFound) {
  const TempTree tree;
  tree.AddFile("a.htm");
  FakeMainView view;
  Paths found = {"earlier"};
  ASSERT_TRUE(ScanFolder(view, tree.Root(), false, false, found).Ok());
  EXPECT_EQ(found, (Paths{"earlier", tree.Path("a.htm")}));
}

TEST(ScanFolderTest, SkipsDotAndQuestionMarkNamesButKeepsHiddenRest) {
  const TempTree tree;
  for (const char* file : {".htaccess.htm", ".svn/x.htm", "what?.htm", "q?dir/x.htm", "keep.htm",
                           "_vti_cnf/y.htm", "a.b/z.htm"}) {
    tree.AddFile(file);
  }
  // The scan collects every other file, _vti_ folders included: filtering is the intake's.
  EXPECT_EQ(Scan(tree.Root()),
            (Paths{tree.Path("keep.htm"), tree.Path("a.b/z.htm"), tree.Path("_vti_cnf/y.htm")}));
}

TEST(ScanFolderTest, EntersAFolderOnlyOnceWhateverLinksLeadToIt) {
  const TempTree tree;
  tree.AddFile("a/x.htm");
  tree.AddFile("b/y.htm");
  tree.AddSymlink("a/up", "..");               // a cycle back to the scanned folder
  tree.AddSymlink("a/self", ".");              // a cycle onto itself
  tree.AddSymlink("a/to-b", tree.Path("b"));   // a second way into b
  tree.AddSymlink("c.htm", "b/y.htm");         // a link to a file is a file
  tree.AddSymlink("dangling.htm", "missing");  // so is a link to nothing
  EXPECT_EQ(Scan(tree.Root()), (Paths{tree.Path("c.htm"), tree.Path("dangling.htm"),
                                      tree.Path("b/y.htm"), tree.Path("a/x.htm")}));
}

TEST(ScanFolderTest, YieldsOnceAfterEachFolderListing) {
  const TempTree tree;
  for (const char* file : {"a.htm", "S1/b.htm", "S2/c.htm", "S2/S3/d.htm"}) tree.AddFile(file);
  FakeMainView view;
  Paths found;
  ASSERT_TRUE(ScanFolder(view, tree.Root(), true, false, found).Ok());
  EXPECT_EQ(view.YieldCount(), 4);
}

TEST(ScanFolderTest, VanishedSubfolderEndsTheScanNamingIt) {
  const TempTree tree;
  for (const char* file : {"a.htm", "S1/b.htm", "S2/c.htm"}) tree.AddFile(file);
  FakeMainView view;
  view.SetYieldHook([&tree] { tree.Remove("S1"); });
  Paths found;
  const FileStatus status = ScanFolder(view, tree.Root(), true, true, found);
  EXPECT_EQ(status.kind, FileErrorKind::NotFound);
  EXPECT_EQ(status.path, tree.Path("S1/"));
  EXPECT_EQ(found, (Paths{tree.Path("a.htm"), tree.Path("S2/c.htm")}));
}

TEST(IsFolderTest, TellsFoldersFilesAndMissingPathsApart) {
  const TempTree tree;
  tree.AddFile("f.htm");
  tree.AddSymlink("link-to-root", tree.Root());
  const struct {
    const char* rule;
    std::string path;
    FileErrorKind kind;
    bool isFolder;
  } cases[] = {
      {"folder", tree.Root(), FileErrorKind::None, true},
      {"file", tree.Path("f.htm"), FileErrorKind::None, false},
      {"link to a folder", tree.Path("link-to-root"), FileErrorKind::None, true},
      {"missing entry", tree.Path("gone"), FileErrorKind::NotFound, false},
      {"below a file", tree.Path("f.htm/x"), FileErrorKind::NotFound, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    bool isFolder = !c.isFolder;
    const FileStatus status = IsFolder(c.path, isFolder);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(isFolder, c.isFolder);
  }
}

// The outcome of a scan as one line: "ok" or "failed <kind> <path>", then the files found.
std::string ScanReport(const std::string& folder, bool skipUnreadable) {
  FakeMainView view;
  Paths found;
  const FileStatus status = ScanFolder(view, folder, true, skipUnreadable, found);
  std::string report = "ok";
  if (!status.Ok()) {
    report = "failed " + std::to_string(static_cast<int>(status.kind)) + " " + status.path;
  }
  for (const std::string& file : found) report += " | " + file;
  return report;
}

TEST(ScanFolderTest, UnreadableEntriesAreSkippedOrEndTheScanAsAsked) {
  const TempTree tree;
  for (const char* file : {"a.htm", "locked/b.htm", "open/c.htm"}) tree.AddFile(file);
  tree.AddSymlink("noexec/link.htm", "../a.htm");
  tree.SetMode("locked", 0);     // cannot be listed
  tree.SetMode("noexec", 0444);  // can be listed, but its entries cannot be examined
  const std::string accessError =
      std::to_string(static_cast<int>(FileErrorKind::PathFileAccessError));
  const std::string found = " | " + tree.Path("a.htm") + " | " + tree.Path("open/c.htm");
  // Subfolders are scanned from the last listed back: open, noexec, locked.
  const struct {
    const char* rule;
    bool skipUnreadable;
    std::string report;
  } cases[] = {
      {"skipped silently", true, "ok" + found},
      {"the first one ends the scan", false,
       "failed " + accessError + " " + tree.Path("noexec/link.htm") + found},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    std::string skipReason;
    const auto report =
        RunUnprivileged([&] { return ScanReport(tree.Root(), c.skipUnreadable); }, skipReason);
    if (!report) GTEST_SKIP() << skipReason;
    EXPECT_EQ(*report, c.report);
  }
}

}  // namespace
}  // namespace tagfeger
