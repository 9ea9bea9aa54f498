// The recursive folder scan on real folders: order, skipped names, links and where they may
// lead, identities, failures.
#include "filelist/folder_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "filelist/folder_listing.h"
#include "tests/filelist/temp_tree.h"
#include "tests/support/as_nobody.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

using Paths = std::vector<std::string>;

// Keeps only the path of each found file, in the order the scan produced them, so expectations
// compare paths alone.
Paths PathsOf(const std::vector<FoundFile>& files) {
  Paths paths;
  for (const FoundFile& file : files) paths.push_back(file.path);
  return paths;
}

// The findings start with a stale file and a stale skipped link. The third argument asks for a
// reset, so any expectation below that lacks "left over" shows the scan cleared both lists before
// collecting.
ScanFindings ScanWith(const std::string& folder, const Paths& dropFolders) {
  FakeMainView view;
  ScanFindings found{{FoundFile{"left over", "left over", false}}, {"left over"}, {}};
  const FileStatus status = ScanFolder(view, folder, true, false, dropFolders, found);
  // EXPECT rather than ASSERT, since the helper must still return the findings; a failure names
  // the path and the error text.
  EXPECT_TRUE(status.Ok()) << status.path << ": " << status.ErrorText();
  return found;
}

// Scans with no other dropped folders, so a link can only be followed where its target lies inside
// the scanned folder.
Paths Scan(const std::string& folder) { return PathsOf(ScanWith(folder, {}).files); }

// Expected order: the folder's own files come first, in byte order, so "Z.htm" precedes "a.htm".
// The subfolders follow from the last listed back, S2 before S1, and the same holds inside S2: its
// own d.htm, then U, then T.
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

TEST(ScanFolderTest, AFolderTooLargeForOneReadOfItsEntriesIsListedWholeInNameOrder) {
  // About 600 KB of entries: the system hands them over in several reads.
  const TempTree tree;
  const std::string padding(200, 'x');
  Paths expected;
  for (int i = 0; i < 2500; ++i) {
    // 7919 has no factor in common with 2500, so i * 7919 % 2500 yields each of 0 to 2499 exactly
    // once, in shuffled order; i = 1 gives 419.
    std::string name = std::to_string(i * 7919 % 2500);
    // Pads to four digits ("7" becomes "0007"), so byte order matches numeric order.
    name.insert(0, 4 - name.size(), '0');
    name += padding + ".htm";
    tree.AddFile(name, "");
    expected.push_back(tree.Path(name));
  }
  // The files were created in shuffled order, so only a scan that lists in name order across all
  // reads matches the sorted list.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Scan(tree.Root()), expected);
}

// The root plus "/" must still yield tree.Path("a.htm"), with a single separator before the name.
TEST(ScanFolderTest, FolderPathEndingInTheSeparatorGetsNoSecondOne) {
  const TempTree tree;
  tree.AddFile("a.htm");
  EXPECT_EQ(Scan(tree.Root() + "/"), (Paths{tree.Path("a.htm")}));
}

// With reset false, the earlier entry stays first and the scan only appends.
TEST(ScanFolderTest, ResetClearedAppendsToWhatWasFound) {
  const TempTree tree;
  tree.AddFile("a.htm");
  FakeMainView view;
  ScanFindings found{{FoundFile{"earlier", "earlier", false}}, {}, {}};
  ASSERT_TRUE(ScanFolder(view, tree.Root(), false, false, {}, found).Ok());
  EXPECT_EQ(PathsOf(found.files), (Paths{"earlier", tree.Path("a.htm")}));
}

// "?" is an ordinary character in a name on Linux.
TEST(ScanFolderTest, SkipsDotNamesButKeepsHiddenRestAndQuestionMarks) {
  const TempTree tree;
  // Only names that begin with a dot are skipped; "a.b" keeps its inner dot. The subfolders sort
  // as "_vti_cnf", "a.b", "q?dir" and are scanned from the last back, which gives the expected
  // order.
  for (const char* file : {".htaccess.htm", ".svn/x.htm", "what?.htm", "q?dir/x.htm", "keep.htm",
                           "_vti_cnf/y.htm", "a.b/z.htm"}) {
    tree.AddFile(file);
  }
  // The scan collects every other file, _vti_ folders included: filtering is the intake's.
  EXPECT_EQ(Scan(tree.Root()),
            (Paths{tree.Path("keep.htm"), tree.Path("what?.htm"), tree.Path("q?dir/x.htm"),
                   tree.Path("a.b/z.htm"), tree.Path("_vti_cnf/y.htm")}));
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
  // The two links to files come first as files of the root. Then come b and a, scanned from the
  // last listed back. The three folder links inside a lead to folders already entered and add
  // nothing.
  EXPECT_EQ(Scan(tree.Root()), (Paths{tree.Path("c.htm"), tree.Path("dangling.htm"),
                                      tree.Path("b/y.htm"), tree.Path("a/x.htm")}));
}

// The file-system's own name for path: the temporary folder may itself lie behind a link.
std::string Real(const std::string& path) { return std::filesystem::canonical(path).string(); }

TEST(ScanFolderTest, LinksAreFollowedOnlyWhereTheirTargetsLieInsideTheDrop) {
  const TempTree tree;
  for (const char* file :
       {"site/page.htm", "site/sub/x.htm", "site2/y.htm", "other/z.htm", "outside/app.conf"}) {
    tree.AddFile(file);
  }
  // Serves the case in which a link leaves site and a second link leads back into it.
  tree.AddSymlink("outside/back.htm", "../site/page.htm");
  const struct {
    const char* rule;
    const char* target;  // of the link site/l
    bool otherDropped;   // "other" belongs to the same drop
    Paths reached;       // found paths at or below site/l
    // Whether the scan reports site/l among its skipped links.
    bool skipped;
  } cases[] = {
      {"file link inside", "page.htm", false, {"site/l"}, false},
      {"file link outside", "../outside/app.conf", false, {}, true},
      {"folder link outside", "../outside", false, {}, true},
      {"folder link to the root of the file system", "/", false, {}, true},
      {"folder link to a sibling whose name begins alike", "../site2", false, {}, true},
      {"folder link into another folder of the drop", "../other", true, {"site/l/z.htm"}, false},
      {"file link into another folder of the drop", "../other/z.htm", true, {"site/l"}, false},
      {"folder link to a folder not dropped", "../other", false, {}, true},
      {"link by way of outside back inside", "../outside/back.htm", false, {"site/l"}, false},
      {"folder link to the dropped folder itself", ".", false, {}, false},
      {"dangling link, listed as before", "missing.htm", false, {"site/l"}, false},
  };
  // Each case creates site/l afresh, scans site and removes the link at the end, so no case sees
  // another's link.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    tree.AddSymlink("site/l", c.target);
    const ScanFindings found =
        ScanWith(tree.Path("site"), c.otherDropped ? Paths{Real(tree.Path("other"))} : Paths{});
    Paths reached;
    for (const FoundFile& file : found.files) {
      // Matches the link itself, or paths below it with the separator included, so a sibling such
      // as "site/lx" would not count.
      if (file.path == tree.Path("site/l") || file.path.starts_with(tree.Path("site/l/"))) {
        // Strips the root and its separator, so a match becomes e.g. "site/l/z.htm", as the cases
        // list it.
        reached.push_back(file.path.substr(tree.Root().size() + 1));
      }
    }
    EXPECT_EQ(reached, c.reached);
    EXPECT_EQ(found.skippedLinks, c.skipped ? Paths{tree.Path("site/l")} : Paths{});
    tree.Remove("site/l");
  }
}

// The sub folder is reached once by its name and twice through links.
TEST(ScanFolderTest, FolderReachedAlsoThroughALinkIsEnteredByItsOwnName) {
  const TempTree tree;
  tree.AddFile("site/sub/x.htm");
  // Listed before and after "sub": neither may take its place, whichever is met first.
  tree.AddSymlink("site/a-link", "sub");
  tree.AddSymlink("site/z-link", "sub");
  const ScanFindings found = ScanWith(tree.Path("site"), {});
  ASSERT_EQ(PathsOf(found.files), (Paths{tree.Path("site/sub/x.htm")}));
  // The one file is recorded under sub's own name, not through either link.
  EXPECT_FALSE(found.files[0].throughLink);
  // Both links lead inside the scanned folder, so neither counts as skipped.
  EXPECT_TRUE(found.skippedLinks.empty());
}

TEST(ScanFolderTest, FoundFilesCarryTheirResolvedIdentities) {
  const TempTree tree;
  for (const char* file : {"site/a.htm", "site/sub/b.htm", "other/c.htm"}) tree.AddFile(file);
  tree.AddSymlink("site/index.htm", "a.htm");
  tree.AddSymlink("site/l", "../other");
  tree.AddSymlink("site-link", "site");
  // Folders entered through links come last, after the link to a file found on the way.
  const ScanFindings found = ScanWith(tree.Path("site-link"), {Real(tree.Path("other"))});
  Paths seen;
  for (const FoundFile& file : found.files) {
    seen.push_back(file.path + " = " + file.identity + (file.throughLink ? " (link)" : ""));
  }
  const std::string site = Real(tree.Path("site"));
  const std::string other = Real(tree.Path("other"));
  // The scanned folder itself is a link, yet a.htm is not flagged, and identities use the real
  // "site". index.htm carries a.htm's identity and the link flag. The folder l, entered through a
  // link into the dropped "other", comes after sub.
  EXPECT_EQ(seen, (Paths{tree.Path("site-link/a.htm") + " = " + site + "/a.htm",
                         tree.Path("site-link/index.htm") + " = " + site + "/a.htm (link)",
                         tree.Path("site-link/sub/b.htm") + " = " + site + "/sub/b.htm",
                         tree.Path("site-link/l/c.htm") + " = " + other + "/c.htm (link)"}));
}

// Four folders are listed (the root, S1, S2 and S2/S3), so there are four yields.
TEST(ScanFolderTest, YieldsOnceAfterEachFolderListing) {
  const TempTree tree;
  for (const char* file : {"a.htm", "S1/b.htm", "S2/c.htm", "S2/S3/d.htm"}) tree.AddFile(file);
  FakeMainView view;
  ScanFindings found;
  ASSERT_TRUE(ScanFolder(view, tree.Root(), true, false, {}, found).Ok());
  EXPECT_EQ(view.YieldCount(), 4);
}

// The hook removes S1 at the first yield, right after the root is listed. S2 is scanned first and
// gives c.htm. S1 then fails even though unreadable entries are to be skipped, because a vanished
// folder is not among them.
TEST(ScanFolderTest, VanishedSubfolderEndsTheScanNamingIt) {
  const TempTree tree;
  for (const char* file : {"a.htm", "S1/b.htm", "S2/c.htm"}) tree.AddFile(file);
  FakeMainView view;
  view.SetYieldHook([&tree] { tree.Remove("S1"); });
  ScanFindings found;
  const FileStatus status = ScanFolder(view, tree.Root(), true, true, {}, found);
  EXPECT_EQ(status.kind, FileErrorKind::NotFound);
  // The failing path is the folder with a trailing separator.
  EXPECT_EQ(status.path, tree.Path("S1/"));
  EXPECT_EQ(PathsOf(found.files), (Paths{tree.Path("a.htm"), tree.Path("S2/c.htm")}));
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
    // Seeded with the opposite of the expected answer, so each check proves IsFolder wrote the
    // flag, including false on failure.
    bool isFolder = !c.isFolder;
    const FileStatus status = IsFolder(c.path, isFolder);
    EXPECT_EQ(status.kind, c.kind);
    EXPECT_EQ(isFolder, c.isFolder);
  }
}

// The outcome of a scan as one line: "ok" or "failed <kind> <path>", then the files found.
std::string ScanReport(const std::string& folder, bool skipUnreadable) {
  FakeMainView view;
  ScanFindings found;
  const FileStatus status = ScanFolder(view, folder, true, skipUnreadable, {}, found);
  std::string report = "ok";
  if (!status.Ok()) {
    // The kind appears as its integer value so the report can be compared as a single string.
    report = "failed " + std::to_string(static_cast<int>(status.kind)) + " " + status.path;
  }
  for (const FoundFile& file : found.files) report += " | " + file.path;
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
  // The files found in both cases: the root's a.htm and open's c.htm.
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
    // Runs without root rights, since root ignores file modes and neither folder would fail.
    const NobodyRun<std::string> run = RunAsNobody(
        {.currentUserUnlessRoot = true}, [&] { return ScanReport(tree.Root(), c.skipUnreadable); });
    // Where no such run is possible, the case is skipped rather than failed.
    if (run.Skipped()) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.result, c.report) << run.abnormalEnd;
  }
}

}  // namespace
}  // namespace tagfeger
