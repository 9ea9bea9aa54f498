// Dropping files and folders on the list: what is taken in, in which order, with which panels,
// which paths are one file, and where links may lead.
#include "filelist/drop_intake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "filelist/extension_filter.h"
#include "tests/filelist/temp_tree.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

using Paths = std::vector<std::string>;

// Each test gets fresh temporary trees, a filter and a fake view that records every call made to
// it.
class DropIntakeTest : public ::testing::Test {
 protected:
  // Load is needed because an unloaded filter accepts nothing. The file named is never created, so
  // the filter falls back to its default list.
  void SetUp() override { extensions_.Load(options_.Path("absent.ini")); }

  IntakeResult Drop(const Paths& paths) { return Liste_OLEDragDrop(view_, extensions_, paths); }

  // The calls that start with prefix, in order.
  [[nodiscard]] Paths CallsStartingWith(std::string_view prefix) const {
    Paths found;
    for (const std::string& call : view_.Calls()) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  // The options tree is kept apart from tree_, so no options file ever lies inside a dropped
  // folder.
  const TempTree options_;
  const TempTree tree_;
  ExtensionFilter extensions_;  // the default list: no options file
  FakeMainView view_;
};

// A nullopt list stands for a drop that carries no file names. The single recorded call shows that
// nothing else is touched: no progress, sorting or cursor.
TEST_F(DropIntakeTest, DropWithoutFileListOnlyShowsAHint) {
  Liste_OLEDragDrop(view_, extensions_, std::nullopt);
  ASSERT_EQ(view_.MessageBoxes().size(), 1u);
  const MessageBoxCall& box = view_.MessageBoxes()[0];
  EXPECT_EQ(box.text, "Bitte nur Datei- und Verzeichnisnamen in die Liste ziehen.");
  EXPECT_EQ(box.title, "Tagfeger");
  EXPECT_EQ(box.buttons, ButtonSet::Ok);
  EXPECT_EQ(box.icon, MessageIcon::Information);
  EXPECT_EQ(view_.Calls().size(), 1u);
}

// Of nine files only three pass. The .txt file is not in the default list. Names and folders
// holding _vti_ are left out in any letter case, as are the .svn folder and a dot file found
// inside a folder. b.HTML sorts before S1/d.php, so the list order is not plain byte order.
TEST_F(DropIntakeTest, FolderGivesCheckedOrderedRowsOfAcceptedFilesOnly) {
  for (const char* file : {"b.HTML", "a.htm", "c.txt", "S1/d.php", "_vti_cnf/e.htm",
                           "_vti_inf.html", "S1/_VTI_PVT/f.htm", ".svn/g.htm", ".htaccess.htm"}) {
    tree_.AddFile(file);
  }
  Drop({tree_.Root()});
  EXPECT_EQ(view_.Paths(),
            (Paths{tree_.Path("a.htm"), tree_.Path("b.HTML"), tree_.Path("S1/d.php")}));
  EXPECT_EQ(view_.Checks(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(view_.PanelText(kCountPanel), "3 Dateien");
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Eintragung beendet");
  EXPECT_TRUE(view_.MessageBoxes().empty());
}

TEST_F(DropIntakeTest, OnlyTheEndingsOfTheGivenFilterAreTakenIn) {
  for (const char* file : {"a.htm", "b.TXT", "c.md"}) tree_.AddFile(file);
  options_.AddFile("options.ini", "[Include]\nExtensions=txt\n");
  ExtensionFilter textOnly;
  textOnly.Load(options_.Path("options.ini"));
  Liste_OLEDragDrop(view_, textOnly, Paths{tree_.Root()});
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("b.TXT")}));
}

// Rows are inserted in the order the dropped paths are given. Within D its file comes before its
// subfolders, here S2 before S1. Once auto-sort is switched back on, the final list is ordered.
TEST_F(DropIntakeTest, RowsGoInAtTheTopInOrderOfDiscoveryThenTheListIsOrdered) {
  tree_.AddFile("one.htm");
  tree_.AddFile("D/x.htm");
  tree_.AddFile("D/S1/y.htm");
  tree_.AddFile("D/S2/z.htm");
  tree_.AddFile("two.htm");
  Drop({tree_.Path("two.htm"), tree_.Path("D"), tree_.Path("one.htm")});
  EXPECT_EQ(CallsStartingWith("InsertRowAtTop"),
            (Paths{"InsertRowAtTop(" + tree_.Path("two.htm") + ")",
                   "InsertRowAtTop(" + tree_.Path("D/x.htm") + ")",
                   "InsertRowAtTop(" + tree_.Path("D/S2/z.htm") + ")",
                   "InsertRowAtTop(" + tree_.Path("D/S1/y.htm") + ")",
                   "InsertRowAtTop(" + tree_.Path("one.htm") + ")"}));
  EXPECT_EQ(view_.Paths(),
            (Paths{tree_.Path("D/S1/y.htm"), tree_.Path("D/S2/z.htm"), tree_.Path("D/x.htm"),
                   tree_.Path("one.htm"), tree_.Path("two.htm")}));
}

// Each new row goes in at the top, so it is row 1 when it is checked. The message panel (index 2)
// names the path just before the insert.
TEST_F(DropIntakeTest, EachAddedRowIsAnnouncedInsertedAndChecked) {
  tree_.AddFile("a.htm");
  Drop({tree_.Path("a.htm")});
  const Paths& calls = view_.Calls();
  const auto insert =
      std::find(calls.begin(), calls.end(), "InsertRowAtTop(" + tree_.Path("a.htm") + ")");
  ASSERT_NE(insert, calls.end());
  EXPECT_EQ(*(insert - 1),
            "SetPanelText(2, Die Liste wird aufgefüllt: " + tree_.Path("a.htm") + ")");
  EXPECT_EQ(*(insert + 1), "SetRowChecked(1, true)");
}

// The progress range equals the number of dropped paths, here 3, and advances once per dropped
// path, not per file: 0, 1, 2, 3, then back to 0. The count reads 2 because b.txt is refused.
// ASSERT_GE keeps both slices within the call list.
TEST_F(DropIntakeTest, ProgressPointerAndOrderingFrameTheIntake) {
  tree_.AddFile("a.htm");
  tree_.AddFile("b.txt");
  tree_.AddFile("D/c.htm");
  Drop({tree_.Path("a.htm"), tree_.Path("D"), tree_.Path("b.txt")});
  const Paths& calls = view_.Calls();
  ASSERT_GE(calls.size(), 9u);
  EXPECT_EQ(Paths(calls.begin(), calls.begin() + 4),
            (Paths{"SetAutoSort(false)", "SetProgressRange(0, 3)", "SetProgressValue(0)",
                   "SetBusyCursor(true)"}));
  EXPECT_EQ(
      Paths(calls.end() - 5, calls.end()),
      (Paths{"SetProgressValue(0)", "SetAutoSort(true)", "SetPanelText(2, Eintragung beendet)",
             "SetPanelText(1, 2 Dateien)", "SetBusyCursor(false)"}));
  EXPECT_EQ(view_.ProgressValues(), (std::vector<std::int64_t>{0, 1, 2, 3, 0}));
  EXPECT_FALSE(view_.BusyCursor());
}

// A fresh view per case keeps rows from carrying over. A dot name dropped directly is taken,
// though the same name inside a dropped folder is not.
TEST_F(DropIntakeTest, SingleDroppedFilesFollowTheFilterRules) {
  tree_.AddFile("page.HTM");
  tree_.AddFile("notes.txt");
  tree_.AddFile(".htaccess.htm");
  tree_.AddFile("_vti_cnf/page.htm");
  tree_.AddFile("web/_vti_pvt/page.htm");
  const struct {
    const char* rule;
    std::string dropped;
    bool added;
  } cases[] = {
      {"accepted ending in another case", tree_.Path("page.HTM"), true},
      {"other ending", tree_.Path("notes.txt"), false},
      {"dot name dropped directly", tree_.Path(".htaccess.htm"), true},
      {"file in a _vti_ folder", tree_.Path("_vti_cnf/page.htm"), false},
      {"folder whose path holds _vti_", tree_.Path("web/_vti_pvt"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    FakeMainView view;
    Liste_OLEDragDrop(view, extensions_, Paths{c.dropped});
    EXPECT_EQ(view.Paths(), c.added ? Paths{c.dropped} : Paths{});
    EXPECT_TRUE(view.MessageBoxes().empty());
    EXPECT_EQ(view.PanelText(kMessagePanel), "Eintragung beendet");
  }
}

// ClearCalls leaves only the second drop's calls to inspect. The trailing slash names the same
// folder, so no row is inserted, and the count panel still shows the two rows.
TEST_F(DropIntakeTest, SameFolderTwiceAddsNothingTheSecondTime) {
  tree_.AddFile("a.htm");
  tree_.AddFile("S/b.htm");
  EXPECT_EQ(Drop({tree_.Root()}).added, 2);
  view_.ClearCalls();
  EXPECT_EQ(Drop({tree_.Root() + "/"}).added, 0);
  EXPECT_EQ(view_.RowCount(), 2);
  EXPECT_TRUE(CallsStartingWith("InsertRowAtTop").empty());
  EXPECT_EQ(view_.PanelText(kCountPanel), "2 Dateien");
  EXPECT_EQ(view_.PanelText(kMessagePanel), "Eintragung beendet");
}

// The file system's own name for path: the temporary folder may itself lie behind a link.
std::string Real(const std::string& path) { return std::filesystem::canonical(path).string(); }

// Rows are keyed by the resolved file, not the path. Case-only differences make distinct files,
// and whichever path reaches a file first supplies the row's shown path. For example, dropping
// site-link then site lists site-link paths, and site adds nothing. A link into another dropped
// folder does not count as leading outside.
TEST_F(DropIntakeTest, EachFileGetsOneRowHoweverItIsReached) {
  struct Link {
    const char* path;
    const char* target;
  };
  const struct {
    const char* rule;
    Paths files;
    std::vector<Link> links;
    Paths dropped;
    Paths listed;  // in list order
  } cases[] = {
      {"names differing only in letter case are two files",
       {"site/Index.htm", "site/index.htm", "site/S/\xC3\x84.htm", "site/S/\xC3\xA4.htm"},
       {},
       {"site"},
       {"site/Index.htm", "site/index.htm", "site/S/\xC3\x84.htm", "site/S/\xC3\xA4.htm"}},
      {"a link beside its target gives one row with the target's own name",
       {"site/main.html"},
       {{"site/index.html", "main.html"}},
       {"site"},
       {"site/main.html"}},
      {"a folder link met before its target folder gives the folder's own names",
       {"site/sub/x.htm"},
       {{"site/z-link", "sub"}},
       {"site"},
       {"site/sub/x.htm"}},
      {"a folder and a link to it dropped together",
       {"site/a.htm", "site/sub/b.htm"},
       {{"site-link", "site"}},
       {"site", "site-link"},
       {"site/a.htm", "site/sub/b.htm"}},
      {"the link dropped first keeps its names: first come, first kept",
       {"site/a.htm", "site/sub/b.htm"},
       {{"site-link", "site"}},
       {"site-link", "site"},
       {"site-link/a.htm", "site-link/sub/b.htm"}},
      {"one file dropped under two names",
       {"site/main.html"},
       {{"site/index.html", "main.html"}},
       {"site/main.html", "site/index.html"},
       {"site/main.html"}},
      {"a dropped link keeps its place before its target's folder",
       {"site/main.html"},
       {{"site/index.html", "main.html"}},
       {"site/index.html", "site"},
       {"site/index.html"}},
      {"a link into another dropped folder: first come, first kept",
       {"site/a.htm", "other/b.htm"},
       {{"site/l", "../other"}},
       {"site", "other"},
       {"site/a.htm", "site/l/b.htm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case builds its own tree and view, so identities never collide between cases.
    const TempTree tree;
    for (const std::string& file : c.files) tree.AddFile(file);
    for (const Link& link : c.links) tree.AddSymlink(link.path, link.target);
    Paths dropped;
    for (const std::string& path : c.dropped) dropped.push_back(tree.Path(path));
    FakeMainView view;
    const IntakeResult result = Liste_OLEDragDrop(view, extensions_, dropped);
    Paths listed;
    for (const std::string& path : c.listed) listed.push_back(tree.Path(path));
    EXPECT_EQ(view.Paths(), listed);
    EXPECT_EQ(result.added, static_cast<std::int64_t>(listed.size()));
    EXPECT_TRUE(result.skippedLinks.empty());
  }
}

// Rows are numbered from 1. Path is the name as walked through the link, and Identity is the
// canonical target.
TEST_F(DropIntakeTest, RowShowsThePathAsFoundAndKeepsTheResolvedIdentity) {
  tree_.AddFile("site/main.html");
  tree_.AddSymlink("site-link", "site");
  Drop({tree_.Path("site-link")});
  ASSERT_EQ(view_.RowCount(), 1);
  EXPECT_EQ(view_.Rows().Row(1).Path, tree_.Path("site-link/main.html"));
  EXPECT_EQ(view_.Rows().Row(1).Identity, Real(tree_.Path("site")) + "/main.html");
}

// Three links point outside every dropped path: one to a file, one to the root and one deeper in a
// subfolder. All are skipped, even notes.htm with its accepted ending, and they are reported in
// the order met. The intake is not aborted and no box is shown.
TEST_F(DropIntakeTest, LinksLeadingOutsideAreLeftOutAndNamed) {
  tree_.AddFile("site/page.htm");
  tree_.AddFile("outside/app.conf", "geheim");
  tree_.AddFile("outside/x.htm");
  tree_.AddSymlink("site/notes.htm", "../outside/app.conf");
  tree_.AddSymlink("site/x", "/");
  tree_.AddSymlink("site/sub/more", "../../outside");
  const IntakeResult result = Drop({tree_.Path("site")});
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("site/page.htm")}));
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.skippedLinks, (Paths{tree_.Path("site/notes.htm"), tree_.Path("site/x"),
                                        tree_.Path("site/sub/more")}));
  EXPECT_FALSE(result.Aborted());
  EXPECT_EQ(view_.PanelText(kMessagePanel),
            "Eintragung beendet (3 Verknüpfungen nach außerhalb übergangen)");
  EXPECT_TRUE(view_.MessageBoxes().empty());
}

// The finished text has no parenthesis for zero skipped links, the singular for one and the plural
// otherwise. The links point by absolute path into the fixture's tree, outside the dropped site.
TEST_F(DropIntakeTest, FinishedTextCountsTheLinksLeftOut) {
  tree_.AddFile("outside/a.htm");
  const struct {
    int links;
    const char* text;
  } cases[] = {
      {0, "Eintragung beendet"},
      {1, "Eintragung beendet (1 Verknüpfung nach außerhalb übergangen)"},
      {2, "Eintragung beendet (2 Verknüpfungen nach außerhalb übergangen)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.links);
    const TempTree site;
    site.AddFile("page.htm");
    for (int i = 0; i < c.links; ++i) {
      site.AddSymlink("l" + std::to_string(i) + ".htm", tree_.Path("outside/a.htm"));
    }
    FakeMainView view;
    const IntakeResult result = Liste_OLEDragDrop(view, extensions_, Paths{site.Root()});
    EXPECT_EQ(result.skippedLinks.size(), static_cast<std::size_t>(c.links));
    EXPECT_EQ(view.PanelText(kMessagePanel), c.text);
  }
}

// Only links met while walking a folder are checked against the dropped roots. A dropped link is
// taken even though it leads outside. Row 1 keeps the link's path while its Identity resolves to
// the target.
TEST_F(DropIntakeTest, DroppedLinkIsTakenAsGivenWhereverItLeads) {
  tree_.AddFile("outside/app.htm");
  tree_.AddFile("outside/sub/b.htm");
  tree_.AddSymlink("site/notes.htm", "../outside/app.htm");
  tree_.AddSymlink("site/docs", "../outside");
  const struct {
    const char* rule;
    std::string dropped;
    Paths listed;
  } cases[] = {
      {"a link to a file", tree_.Path("site/notes.htm"), {tree_.Path("site/notes.htm")}},
      {"a link to a folder",
       tree_.Path("site/docs"),
       {tree_.Path("site/docs/app.htm"), tree_.Path("site/docs/sub/b.htm")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    FakeMainView view;
    const IntakeResult result = Liste_OLEDragDrop(view, extensions_, Paths{c.dropped});
    EXPECT_EQ(view.Paths(), c.listed);
    EXPECT_EQ(view.Rows().Row(1).Identity, Real(tree_.Path("outside/app.htm")));
    EXPECT_TRUE(result.skippedLinks.empty());
  }
}

// On Linux "?" is a character like any other: a dropped path holding it is taken in.
TEST_F(DropIntakeTest, PathWithQuestionMarkIsTakenInLikeAnyOther) {
  // Two dropped paths give progress steps 0, 1, 2 and then the reset to 0.
  tree_.AddFile("a.htm");
  tree_.AddFile("what?.htm");
  const IntakeResult result = Drop({tree_.Path("what?.htm"), tree_.Path("a.htm")});
  EXPECT_EQ(result.added, 2);
  EXPECT_TRUE(view_.MessageBoxes().empty());
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("a.htm"), tree_.Path("what?.htm")}));
  EXPECT_EQ(view_.ProgressValues(), (std::vector<std::int64_t>{0, 1, 2, 0}));
}

// tagfeger-cli carries on where the window stops: each path it cannot examine is noted, with
// its failure, and everything else is taken in without a message.
TEST_F(DropIntakeTest, CarryingOnAfterErrorsNotesEachPathAndTakesInTheRest) {
  // With carryOnAfterErrors set, the missing path becomes one problem carrying ENOENT instead of a
  // message box, and the other two paths are still taken in.
  tree_.AddFile("a.htm");
  tree_.AddFile("site/b.htm");
  const std::string vanished = tree_.Path("vanished.htm");
  const IntakeResult result = Liste_OLEDragDrop(
      view_, extensions_, Paths{vanished, tree_.Path("site"), tree_.Path("a.htm")},
      IntakeOptions{.carryOnAfterErrors = true});
  EXPECT_FALSE(result.Aborted());
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].path, vanished);
  EXPECT_EQ(result.problems[0].code, ENOENT);
  EXPECT_TRUE(view_.MessageBoxes().empty());
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("a.htm"), tree_.Path("site/b.htm")}));
}

// The row keeps the raw bytes of the name. The announcement shows the name converted to UTF-8,
// which the test finds by searching the whole panel history.
TEST_F(DropIntakeTest, NameThatIsNotUtf8IsListedAsItIsAndShownReadably) {
  tree_.AddFile("caf\xE9.htm");
  Drop({tree_.Root()});
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("caf\xE9.htm")}));
  const Paths& announced = view_.PanelHistory(kMessagePanel);
  EXPECT_NE(std::find(announced.begin(), announced.end(),
                      "Die Liste wird aufgefüllt: " + tree_.Path("caf\xC3\xA9.htm")),
            announced.end());
}

// The intake reorders the list but keeps the direction already set on the view.
TEST_F(DropIntakeTest, ListIsOrderedInTheDirectionChosenBefore) {
  for (const char* file : {"b.htm", "c.htm", "a.htm"}) tree_.AddFile(file);
  view_.SetSortOrder(SortDirection::Descending);
  Drop({tree_.Root()});
  EXPECT_EQ(view_.Paths(), (Paths{tree_.Path("c.htm"), tree_.Path("b.htm"), tree_.Path("a.htm")}));
}

// The first folder holds 40 + 24 = 64 examined files, rejected .txt files included, so the count
// is refreshed exactly once during that drop. The counter carries over between drops, so the next
// two folders of 32 share one refresh.
TEST_F(DropIntakeTest, CountIsRefreshedEvery64PathsCountedAcrossDrops) {
  // Every examined path counts, accepted or not.
  for (int i = 0; i < 40; ++i) tree_.AddFile("one/f" + std::to_string(i) + ".htm");
  for (int i = 0; i < 24; ++i) tree_.AddFile("one/f" + std::to_string(i) + ".txt");
  for (int i = 0; i < 32; ++i) tree_.AddFile("two/f" + std::to_string(i) + ".htm");
  for (int i = 0; i < 32; ++i) tree_.AddFile("three/f" + std::to_string(i) + ".htm");
  const auto refreshesDuring = [this](const std::string& folder) {
    const std::size_t before = view_.PanelHistory(kCountPanel).size();
    Drop({tree_.Path(folder)});
    // Subtracting one leaves out the final count that every drop writes.
    return view_.PanelHistory(kCountPanel).size() - before - 1;  // without the final count
  };
  EXPECT_EQ(refreshesDuring("one"), 1u);
  // 32 and 32 more paths: one refresh between them, wherever the counter stood.
  EXPECT_EQ(refreshesDuring("two") + refreshesDuring("three"), 1u);
}

}  // namespace
}  // namespace tagfeger
