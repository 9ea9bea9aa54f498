// A run's results kept with the rows: their texts, the filters that tick by them, and how they
// follow the rows through ordering, removal, new rows and clearing.
#include "filelist/row_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/row_locator.h"
#include "filelist/row_model.h"

namespace tagfeger {
namespace {

FileOutcome Outcome(OutcomeStatus status, std::int64_t replacements = 0,
                    OutcomeReason reason = OutcomeReason::None, std::string error = {}) {
  FileOutcome outcome;
  outcome.status = status;
  outcome.replacements = replacements;
  outcome.reason = reason;
  outcome.error = std::move(error);
  return outcome;
}

RowModel ModelWith(const std::vector<std::string>& insertedInOrder) {
  RowModel model;
  for (const std::string& path : insertedInOrder) model.InsertRowAtTop(path, path);
  return model;
}

// Each row as "path=result text", top to bottom.
std::vector<std::string> Shown(const RowModel& model) {
  std::vector<std::string> rows;
  for (std::int64_t position = 1; position <= model.RowCount(); ++position) {
    rows.push_back(model.RowPath(position) + "=" + RowResultText(model.RowResultAt(position)));
  }
  return rows;
}

TEST(RowResultTest, TextsAndFiltersFollowTheOutcome) {
  const struct {
    const char* rule;
    FileOutcome outcome;
    std::string text;
    bool changedFilter;
    bool failedFilter;
  } cases[] = {
      {"changed shows its count", Outcome(OutcomeStatus::Changed, 3), "verändert (3)", true, false},
      {"unchanged has no count", Outcome(OutcomeStatus::Unchanged), "unverändert", false, false},
      {"failed names its reason",
       Outcome(OutcomeStatus::Failed, 0, OutcomeReason::NotWritable, "Permission denied [13]"),
       "fehlgeschlagen: nicht beschreibbar", false, true},
      {"passed over counts as failed for a second run",
       Outcome(OutcomeStatus::Skipped, 0, OutcomeReason::Binary), "übergangen: Binärdatei", false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    RowModel model = ModelWith({"/s/a.htm"});
    model.SetRowResult(1, c.outcome);
    const RowResult& result = model.RowResultAt(1);
    EXPECT_EQ(RowResultText(result), c.text);
    EXPECT_EQ(MatchesFilter(result, ResultFilter::Changed), c.changedFilter);
    EXPECT_EQ(MatchesFilter(result, ResultFilter::Failed), c.failedFilter);
    EXPECT_EQ(model.RowError(1), c.outcome.error);
    EXPECT_TRUE(model.HasResults());
  }
  // A find's count, none found included; a found file is neither changed nor failed.
  const struct {
    std::int64_t occurrences;
    std::string text;
  } finds[] = {{0, "keine Fundstelle"}, {1, "1 Fundstelle"}, {5, "5 Fundstellen"}};
  for (const auto& find : finds) {
    SCOPED_TRACE(find.text);
    RowModel model = ModelWith({"/s/a.htm"});
    model.SetRowResult(1, Outcome(OutcomeStatus::Failed, 0, OutcomeReason::NotFound, "gone"));
    model.SetRowFound(1, find.occurrences);
    const RowResult& result = model.RowResultAt(1);
    EXPECT_EQ(RowResultText(result), find.text);
    EXPECT_FALSE(MatchesFilter(result, ResultFilter::Changed));
    EXPECT_FALSE(MatchesFilter(result, ResultFilter::Failed));
    EXPECT_EQ(model.RowError(1), "");
    model.ClearResults();
    EXPECT_FALSE(model.HasResults());
  }
  // A row no run has reported on matches neither command.
  const RowResult none;
  EXPECT_EQ(RowResultText(none), "");
  EXPECT_FALSE(MatchesFilter(none, ResultFilter::Changed));
  EXPECT_FALSE(MatchesFilter(none, ResultFilter::Failed));
}

TEST(RowResultTest, ResultsTravelWithTheirRowsWhenOrdering) {
  RowModel model = ModelWith({"/s/b.htm", "/s/c.htm", "/s/a.htm"});  // a, c, b from the top
  model.SetRowResult(1, Outcome(OutcomeStatus::Changed, 2));
  model.SetRowResult(
      3, Outcome(OutcomeStatus::Failed, 0, OutcomeReason::NotFound, "No such file [2]"));
  model.SetAutoSort(true);
  EXPECT_EQ(Shown(model), (std::vector<std::string>{"/s/a.htm=verändert (2)",
                                                    "/s/b.htm=fehlgeschlagen: nicht "
                                                    "mehr vorhanden",
                                                    "/s/c.htm="}));
  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(Shown(model).front(), "/s/c.htm=");
  EXPECT_EQ(model.RowError(2), "No such file [2]");  // the error text moved with its row
}

TEST(RowResultTest, OrderingByTheResultsColumnPutsFailuresFirstAndNoResultLast) {
  // Inserted so that the path order differs from the result order everywhere.
  RowModel model = ModelWith({"/s/h.htm", "/s/g.htm", "/s/f.htm", "/s/e.htm", "/s/d.htm",
                              "/s/c.htm", "/s/b.htm", "/s/a.htm"});
  model.SetAutoSort(true);  // a .. h from the top
  model.SetRowResult(1, Outcome(OutcomeStatus::Unchanged));
  model.SetRowResult(2, Outcome(OutcomeStatus::Changed, 10));
  model.SetRowResult(3, Outcome(OutcomeStatus::Skipped, 0, OutcomeReason::Binary));
  model.SetRowResult(4, Outcome(OutcomeStatus::Changed, 3));
  model.SetRowResult(5, Outcome(OutcomeStatus::Failed, 0, OutcomeReason::NotFound, "gone"));
  model.SetRowResult(6, Outcome(OutcomeStatus::Failed, 0, OutcomeReason::NotWritable, "denied"));
  model.SetRowResult(7, Outcome(OutcomeStatus::Changed, 3));  // ties with d: ordered by path

  model.SetSortColumn(RowModel::kResultColumn);
  const std::vector<std::string> ascending = {"/s/f.htm=fehlgeschlagen: nicht beschreibbar",
                                              "/s/e.htm=fehlgeschlagen: nicht mehr vorhanden",
                                              "/s/c.htm=übergangen: Binärdatei",
                                              "/s/d.htm=verändert (3)",
                                              "/s/g.htm=verändert (3)",
                                              "/s/b.htm=verändert (10)",
                                              "/s/a.htm=unverändert",
                                              "/s/h.htm="};
  EXPECT_EQ(Shown(model), ascending);
  EXPECT_EQ(model.RowError(1), "denied");   // the failure's text moved with its row
  EXPECT_EQ(model.FindRow("/s/h.htm"), 8);  // and the index with the rows

  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(Shown(model), std::vector<std::string>(ascending.rbegin(), ascending.rend()));

  // A row added while ordered by results has none and goes where that puts it.
  model.SetSortOrder(SortDirection::Ascending);
  model.InsertRowAtTop("/s/0.htm", "/s/0.htm");
  EXPECT_EQ(Shown(model).at(7), "/s/0.htm=");
  EXPECT_EQ(Shown(model).at(8), "/s/h.htm=");

  // Back to the path column: ordered by path again at once.
  model.SetSortColumn(RowModel::kPathColumn);
  EXPECT_EQ(model.RowPath(1), "/s/0.htm");
  EXPECT_EQ(model.RowPath(9), "/s/h.htm");
}

TEST(RowResultTest, TheResultsColumnOrdersNothingWhileOrderingIsOff) {
  RowModel model = ModelWith({"/s/b.htm", "/s/a.htm"});  // a, b
  model.SetRowResult(1, Outcome(OutcomeStatus::Unchanged));
  model.SetRowResult(2, Outcome(OutcomeStatus::Changed, 1));
  model.SetSortColumn(RowModel::kResultColumn);
  EXPECT_EQ(model.RowPath(1), "/s/a.htm");
  model.SetAutoSort(true);
  EXPECT_EQ(model.RowPath(1), "/s/b.htm");
}

TEST(RowResultTest, RemovedRowsTakeTheirResultsAndNewRowsHaveNone) {
  RowModel model = ModelWith({"/s/a.htm", "/s/b.htm"});  // b, a
  model.SetRowResult(2, Outcome(OutcomeStatus::Unchanged));
  model.InsertRowAtTop("/s/c.htm", "/s/c.htm");  // a new drop keeps the old rows' results
  EXPECT_EQ(Shown(model),
            (std::vector<std::string>{"/s/c.htm=", "/s/b.htm=", "/s/a.htm=unverändert"}));
  model.RemoveRows({1});
  EXPECT_TRUE(model.HasResults());
  model.RemoveRows({2});
  EXPECT_FALSE(model.HasResults());  // the last row with a result is gone
  EXPECT_EQ(Shown(model), (std::vector<std::string>{"/s/b.htm="}));
}

TEST(RowResultTest, ClearingForgetsEveryResultAndItsError) {
  RowModel model = ModelWith({"/s/a.htm", "/s/b.htm"});
  model.SetRowResult(1, Outcome(OutcomeStatus::Failed, 0, OutcomeReason::DiskFull, "full"));
  model.SetRowResult(2, Outcome(OutcomeStatus::Changed, 1));
  model.ClearResults();
  EXPECT_FALSE(model.HasResults());
  EXPECT_EQ(Shown(model), (std::vector<std::string>{"/s/b.htm=", "/s/a.htm="}));
  EXPECT_EQ(model.RowError(1), "");
  // A result set again after clearing counts once, however often it is replaced.
  model.SetRowResult(1, Outcome(OutcomeStatus::Unchanged));
  model.SetRowResult(1, Outcome(OutcomeStatus::Changed, 4));
  model.RemoveRows({1});
  EXPECT_FALSE(model.HasResults());
}

TEST(RowResultTest, LocatorFindsRowsByTheirExactPath) {
  RowModel model = ModelWith({"/s/Index.htm", "/s/index.htm", "/s/a.htm"});
  const RowLocator locator(model);
  const struct {
    const char* path;
    std::int64_t position;
  } cases[] = {
      {"/s/a.htm", 1},     {"/s/index.htm", 2}, {"/s/Index.htm", 3},
      {"/s/INDEX.htm", 0}, {"/s/a.htm/", 0},    {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(locator.Find(c.path), c.position);
  }
}

}  // namespace
}  // namespace tagfeger
