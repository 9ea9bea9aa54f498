// The in-memory candidate list: case-blind lookup, insertion at the top, ordering.
#include "filelist/row_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tagfeger {
namespace {

std::vector<std::string> Paths(const RowModel& model) {
  std::vector<std::string> paths;
  for (std::int64_t position = 1; position <= model.RowCount(); ++position) {
    paths.push_back(model.RowPath(position));
  }
  return paths;
}

RowModel ModelWith(const std::vector<std::string>& insertedInOrder) {
  RowModel model;
  for (const std::string& path : insertedInOrder) model.InsertRowAtTop(path);
  return model;
}

TEST(RowModelTest, InsertRowAtTopPutsEachNewRowFirstAndUnchecked) {
  RowModel model = ModelWith({"/d/a.htm", "/d/b.htm"});
  model.SetRowChecked(1, true);
  model.InsertRowAtTop("/d/c.htm");
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/d/c.htm", "/d/b.htm", "/d/a.htm"}));
  EXPECT_FALSE(model.RowChecked(1));
  EXPECT_TRUE(model.RowChecked(2));  // the checked row moved down with its flag
  EXPECT_FALSE(model.RowChecked(3));
}

TEST(RowModelTest, FindRowIgnoresLetterCaseByUnicodeFolding) {
  const struct {
    const char* rule;
    std::string stored;
    std::string asked;
    bool found;
  } cases[] = {
      {"ASCII letters", "/Web/Index.HTM", "/web/index.htm", true},
      {"umlauts", "/d/\xC3\x84rger.htm", "/D/\xC3\xA4RGER.HTM", true},
      {"Kelvin sign folds to k", "/d/\xE2\x84\xAA.htm", "/d/k.htm", true},
      {"other letters differ", "/d/a.htm", "/d/b.htm", false},
      {"invalid bytes compare as bytes", "/d/\xC4rger.htm", "/d/\xE4rger.htm", false},
      {"invalid bytes equal to themselves", "/d/\xC4rger.htm", "/D/\xC4RGER.htm", true},
      {"a prefix is no match", "/d/a.htm", "/d/a.ht", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const RowModel model = ModelWith({"/x/first.htm", c.stored, "/x/last.htm"});
    EXPECT_EQ(model.FindRow(c.asked), c.found ? 2 : 0);
  }
}

TEST(RowModelTest, FindRowFollowsRowsAcrossInsertionsSortingAndClearing) {
  RowModel model = ModelWith({"/d/b.htm", "/d/c.htm", "/d/a.htm"});
  EXPECT_EQ(model.FindRow("/D/B.HTM"), 3);
  model.SetAutoSort(true);
  EXPECT_EQ(model.FindRow("/D/B.HTM"), 2);
  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(model.FindRow("/d/a.htm"), 3);
  model.ClearRows();
  EXPECT_EQ(model.FindRow("/d/a.htm"), 0);
  model.InsertRowAtTop("/d/A.htm");
  EXPECT_EQ(model.FindRow("/d/a.htm"), 1);
}

TEST(RowModelTest, FindRowGivesTheFirstOfTwoRowsThatDifferOnlyInCase) {
  // The intake never adds such a pair, but the list must still answer "the first row".
  const RowModel model = ModelWith({"/d/a.htm", "/d/A.htm", "/d/x.htm"});
  EXPECT_EQ(model.FindRow("/d/a.HTM"), 2);
}

TEST(RowModelTest, OrderingFollowsFoldedPathsWithTheSeparatorFirst) {
  RowModel model = ModelWith(
      {"/d/b.htm", "/d/a-b/x.htm", "/d/A/x.htm", "/d/a.htm", "/d/\xC3\xA4.htm", "/d/B.htm"});
  model.SetAutoSort(true);
  // Folded comparison puts "A/" with "a": a folder's files stay together before "a-b/" and
  // "a.htm"; "B.htm" and "b.htm" fold equal and fall back to byte order; "ä" follows ASCII.
  const std::vector<std::string> ascending = {"/d/A/x.htm", "/d/a-b/x.htm", "/d/a.htm",
                                              "/d/B.htm",   "/d/b.htm",     "/d/\xC3\xA4.htm"};
  EXPECT_EQ(Paths(model), ascending);
  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(Paths(model), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
}

TEST(RowModelTest, SortOrderReordersOnlyWhileAutomaticOrderingIsOn) {
  RowModel model = ModelWith({"/b", "/c", "/a"});
  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/a", "/c", "/b"}));
  model.SetAutoSort(true);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/c", "/b", "/a"}));
  model.SetAutoSort(false);
  model.InsertRowAtTop("/d");
  model.SetSortOrder(SortDirection::Ascending);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/d", "/c", "/b", "/a"}));
}

TEST(RowModelTest, CheckFlagsTravelWithTheirRowsWhenOrdering) {
  RowModel model = ModelWith({"/b", "/a", "/c"});
  model.SetRowChecked(model.FindRow("/a"), true);
  model.SetAutoSort(true);
  EXPECT_TRUE(model.RowChecked(1));
  EXPECT_FALSE(model.RowChecked(2));
  EXPECT_FALSE(model.RowChecked(3));
}

TEST(RowModelTest, RowAddedWhileOrderingIsOnGoesToItsPlace) {
  RowModel model = ModelWith({"/b", "/d"});
  model.SetAutoSort(true);
  for (const char* path : {"/c", "/a", "/e"}) model.InsertRowAtTop(path);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e"}));
  EXPECT_EQ(model.FindRow("/E"), 5);
  model.SetSortOrder(SortDirection::Descending);
  model.InsertRowAtTop("/bb");
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/e", "/d", "/c", "/bb", "/b", "/a"}));
}

TEST(RowModelTest, PositionsOutsideTheListReadEmptyAndAreIgnored) {
  RowModel model = ModelWith({"/a"});
  for (const std::int64_t position : {std::int64_t{0}, std::int64_t{2}, std::int64_t{-1}}) {
    SCOPED_TRACE(position);
    model.SetRowChecked(position, true);
    EXPECT_EQ(model.RowPath(position), "");
    EXPECT_FALSE(model.RowChecked(position));
  }
  EXPECT_FALSE(model.RowChecked(1));
}

TEST(RowModelTest, HoldsMoreRowsThanA16BitPositionCounts) {
  constexpr int kRows = 100'000;
  RowModel model;
  for (int i = 0; i < kRows; ++i) model.InsertRowAtTop("/tree/F" + std::to_string(i) + ".htm");
  EXPECT_EQ(model.RowCount(), kRows);
  EXPECT_EQ(model.FindRow("/TREE/f0.HTM"), kRows);
  model.SetAutoSort(true);
  // Folded order: "f0.htm" < "f1.htm" < "f10.htm" < ... < "f99999.htm".
  EXPECT_EQ(model.RowPath(1), "/tree/F0.htm");
  EXPECT_EQ(model.RowPath(2), "/tree/F1.htm");
  EXPECT_EQ(model.RowPath(kRows), "/tree/F99999.htm");
  for (const int i : {0, 40'000, 99'999}) {
    const std::int64_t position = model.FindRow("/tree/f" + std::to_string(i) + ".htm");
    EXPECT_EQ(model.RowPath(position), "/tree/F" + std::to_string(i) + ".htm");
  }
}

}  // namespace
}  // namespace tagfeger
