// An intake stopped from outside: the rows added until then stay, nothing after the stop is
// taken in, and the intake ends as usual without a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "filelist/drop_intake.h"
#include "filelist/extension_filter.h"
#include "tests/filelist/temp_tree.h"
#include "tests/support/fake_main_view.h"

namespace tagfeger {
namespace {

TEST(IntakeStopTest, RowsAddedBeforeTheStopStayAndNothingElseIsTakenIn) {
  struct Case {
    const char* rule;
    std::vector<std::string> dropped;  // relative to the tree
    std::int64_t stopAtRows;  // the stop is asked for once the drop has added this many rows,
    int stopAtAsk;            // or, when above 0, from this question on
    std::int64_t rowsAfter;
  };
  const Case cases[] = {
      {"between dropped files", {"a.htm", "b.htm", "c.htm", "d.htm"}, 2, 0, 2},
      {"inside the files of a dropped folder", {"ordner"}, 4, 0, 4},
      // The first question comes before the first dropped item, the second after a listing.
      {"during the scan of a folder, before its files are added", {"ordner"}, 0, 2, 0},
      {"a stop after the first folder keeps its files", {"klein", "ordner"}, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const TempTree tree;
    for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm", "klein/1.htm", "klein/2.htm"}) {
      tree.AddFile(name);
    }
    for (int i = 0; i < 10; ++i)
      tree.AddFile("ordner/unter" + std::to_string(i % 3) + "/" + std::to_string(i) + ".htm");
    ExtensionFilter extensions;
    extensions.Load(tree.Path("absent.ini"));
    FakeMainView view;
    view.SetRows({"/schon/da.htm"});  // a row from before the drop
    std::vector<std::string> paths;
    for (const std::string& name : c.dropped) paths.push_back(tree.Path(name));
    IntakeOptions options;
    int asks = 0;
    options.shouldStop = [&view, &c, &asks] {
      ++asks;
      return c.stopAtAsk > 0 ? asks >= c.stopAtAsk : view.RowCount() - 1 >= c.stopAtRows;
    };

    const IntakeResult result = Liste_OLEDragDrop(view, extensions, paths, options);

    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.Aborted());
    EXPECT_EQ(result.added, c.rowsAfter);
    EXPECT_EQ(view.RowCount(), c.rowsAfter + 1);
    const std::vector<std::string> rows = view.Paths();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "/schon/da.htm"), rows.end())
        << "the rows from before stay";
    EXPECT_EQ(view.PanelText(kMessagePanel), "Eintragung gestoppt");
    EXPECT_EQ(view.PanelText(kCountPanel), std::to_string(c.rowsAfter + 1) + " Dateien");
    EXPECT_TRUE(view.MessageBoxes().empty());
    EXPECT_FALSE(view.BusyCursor());
    EXPECT_EQ(view.ProgressValues().back(), 0);
  }
}

TEST(IntakeStopTest, AnIntakeNobodyStopsSaysItFinished) {
  const TempTree tree;
  tree.AddFile("ordner/a.htm");
  ExtensionFilter extensions;
  extensions.Load(tree.Path("absent.ini"));
  FakeMainView view;
  IntakeOptions options;
  options.shouldStop = [] { return false; };
  const IntakeResult result =
      Liste_OLEDragDrop(view, extensions, std::vector<std::string>{tree.Path("ordner")}, options);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(view.PanelText(kMessagePanel), "Eintragung beendet");
}

}  // namespace
}  // namespace tagfeger
