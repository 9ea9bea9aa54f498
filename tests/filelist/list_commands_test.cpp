// The panel procedures and the commands on the whole list: ticks, header clicks, double-click.
#include "filelist/list_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/main_view.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

using Paths = std::vector<std::string>;

TEST(ShowFileCountTest, WritesPlainDigitsAndDateienIntoTheCountPanel) {
  const struct {
    std::int64_t n;
    const char* text;
  } cases[] = {
      {0, "0 Dateien"}, {1, "1 Dateien"}, {32768, "32768 Dateien"}, {1234567, "1234567 Dateien"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    FakeMainView view;
    ShowFileCount(view, c.n);
    EXPECT_EQ(view.PanelText(kCountPanel), c.text);
    // Writing the count leaves the message panel untouched.
    EXPECT_EQ(view.PanelText(kMessagePanel), "");
  }
}

TEST(ShowStatusMessageTest, WritesTheTextUnchangedIntoTheMessagePanel) {
  FakeMainView view;
  // Line break, doubled quotes, ampersand, a two-byte letter and outer blanks all pass through
  // unchanged.
  const std::string text = "  Zeile\rzwei ''x'' & \xC3\xA4  ";
  ShowStatusMessage(view, text);
  EXPECT_EQ(view.PanelText(kMessagePanel), text);
  // The count panel is never written.
  EXPECT_TRUE(view.PanelHistory(kCountPanel).empty());
}

// Only the rows and the count go: the sort order, auto-sort and the last message stay as they
// were.
TEST(InitListeTest, EmptiesTheListButKeepsOrderingAndMessagePanel) {
  FakeMainView view;
  view.SetRows({"/b", "/a"});
  view.SetSortOrder(SortDirection::Descending);
  view.SetAutoSort(true);
  ShowStatusMessage(view, "Eintragung beendet");
  InitListe(view);
  EXPECT_EQ(view.RowCount(), 0);
  EXPECT_EQ(view.PanelText(kCountPanel), "0 Dateien");
  EXPECT_EQ(view.PanelText(kMessagePanel), "Eintragung beendet");
  EXPECT_EQ(view.SortOrder(), SortDirection::Descending);
  EXPECT_TRUE(view.Rows().AutoSort());
}

TEST(ListeSelectTest, SetsClearsOrInvertsEveryRow) {
  // The same start for every case: rows 1 and 3 ticked.
  const std::vector<bool> start = {true, false, true, false};
  const struct {
    const char* rule;
    SelectMode mode;
    std::vector<bool> after;
  } cases[] = {
      {"mode 0 clears all", SelectMode::None, {false, false, false, false}},
      {"mode 1 sets all", SelectMode::All, {true, true, true, true}},
      {"mode 2 inverts each", SelectMode::Invert, {false, true, false, true}},
      {"mode 3 changes nothing", static_cast<SelectMode>(3), start},
      {"negative mode changes nothing", static_cast<SelectMode>(-1), start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    FakeMainView view;
    view.SetRows({"/a", "/b", "/c", "/d"});
    for (std::size_t i = 0; i < start.size(); ++i) {
      // Rows are numbered from 1.
      view.SetRowChecked(static_cast<std::int64_t>(i + 1), start[i]);
    }
    // Clears the setup's calls, so only calls made by ListeSelect are checked below.
    view.ClearCalls();
    ListeSelect(view, c.mode);
    EXPECT_EQ(view.Checks(), c.after);
    EXPECT_TRUE(view.PanelHistory(kCountPanel).empty());
    // Ticking the rows never yields to the window.
    EXPECT_EQ(view.YieldCount(), 0);
  }
}

// Rows start ticked from SetRows, so only row 2 is unticked here; two inversions must restore
// exactly that.
TEST(ListeSelectTest, InvertingTwiceRestoresEveryRow) {
  FakeMainView view;
  view.SetRows({"/a", "/b", "/c"});
  view.SetRowChecked(2, false);
  ListeSelect(view, SelectMode::Invert);
  ListeSelect(view, SelectMode::Invert);
  EXPECT_EQ(view.Checks(), (std::vector<bool>{true, false, true}));
}

TEST(ListeSelectTest, EmptyListIsLeftAlone) {
  FakeMainView view;
  ListeSelect(view, SelectMode::All);
  // An empty list causes no call on the view at all.
  EXPECT_TRUE(view.Calls().empty());
}

// The command behind "Nur Dateien mit Fundstellen ankreuzen": the paths are a find's files, the
// list may have changed since the find.
TEST(TickOnlyPathsTest, TicksExactlyTheNamedRowsAndUnticksTheRest) {
  const struct {
    const char* rule;
    Paths paths;
    std::vector<bool> after;
  } cases[] = {
      {"named rows ticked, others unticked", {"/c", "/a"}, {true, false, true, false}},
      {"a path no longer listed is ignored", {"/b", "/gone"}, {false, true, false, false}},
      {"a path differing in case names no row", {"/A"}, {false, false, false, false}},
      {"no paths untick every row", {}, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    FakeMainView view;
    view.SetRows({"/a", "/b", "/c", "/d"});
    // Row 4 starts unticked; every case must leave it that way, and row 2 must be unticked
    // wherever it is not named.
    view.SetRowChecked(4, false);
    TickOnlyPaths(view, c.paths);
    EXPECT_EQ(view.Checks(), c.after);
  }
}

TEST(ListeColumnClickTest, FirstClickOrdersLaterClicksReverse) {
  FakeMainView view;
  view.SetRows({"/b", "/c", "/a"});
  std::int32_t sortColumn = 0;
  // Column 1 is given as SetSortColumn(0), and sortColumn remembers the clicked column for later
  // clicks.
  Liste_ColumnClick(view, 1, sortColumn);
  EXPECT_EQ(sortColumn, 1);
  EXPECT_EQ(view.Calls(), (Paths{"SetSortColumn(0)", "SetAutoSort(true)"}));
  EXPECT_EQ(view.Paths(), (Paths{"/a", "/b", "/c"}));
  Liste_ColumnClick(view, 1, sortColumn);
  EXPECT_EQ(view.Paths(), (Paths{"/c", "/b", "/a"}));
  Liste_ColumnClick(view, 1, sortColumn);
  EXPECT_EQ(view.Paths(), (Paths{"/a", "/b", "/c"}));
  // A third click on the same column returns to ascending order by setting the order explicitly.
  EXPECT_EQ(view.Calls().back(), "SetSortOrder(Ascending)");
}

TEST(ListeColumnClickTest, FirstClickKeepsTheDirectionChosenBefore) {
  FakeMainView view;
  view.SetRows({"/b", "/c", "/a"});
  view.SetSortOrder(SortDirection::Descending);
  std::int32_t sortColumn = 0;
  // The first click on a column keeps the descending order already set.
  Liste_ColumnClick(view, 1, sortColumn);
  EXPECT_EQ(view.Paths(), (Paths{"/c", "/b", "/a"}));
}

TEST(ListeColumnClickTest, ListEmptiedAndRefilledReversesAtTheNextClick) {
  FakeMainView view;
  std::int32_t sortColumn = 0;
  view.SetRows({"/b", "/a"});
  Liste_ColumnClick(view, 1, sortColumn);
  InitListe(view);
  // Emptying the list keeps the remembered column, so the next click on column 1 counts as a
  // repeat and reverses.
  EXPECT_EQ(sortColumn, 1);
  view.SetRows({"/y", "/x", "/z"});
  view.SetAutoSort(true);  // as the intake does at its end
  EXPECT_EQ(view.Paths(), (Paths{"/x", "/y", "/z"}));
  Liste_ColumnClick(view, 1, sortColumn);
  EXPECT_EQ(view.Paths(), (Paths{"/z", "/y", "/x"}));
}

TEST(ListeDblClickTest, HandsTheCurrentRowsPathToTheEditor) {
  FakeMainView view;
  view.SetRows({"/d/a b.htm", "/d/c.htm"});
  Paths edited;
  const FileEditor editor = [&edited](const std::string& path) { edited.push_back(path); };
  Liste_DblClick(view, editor);  // no current row yet
  view.SetCurrentRow(1);
  Liste_DblClick(view, editor);
  view.ClearRows();
  Liste_DblClick(view, editor);  // the current row went with the rows
  // Only the call with a current row reaches the editor, and the path with a blank is passed as it
  // stands.
  EXPECT_EQ(edited, (Paths{"/d/a b.htm"}));
}

}  // namespace
}  // namespace tagfeger
