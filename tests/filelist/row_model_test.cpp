// The in-memory candidate list: lookup by identity, insertion at the top, case-blind ordering.
#include "filelist/row_model.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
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

// Each path is its own identity, as for a file reached without links.
RowModel ModelWith(const std::vector<std::string>& insertedInOrder) {
  RowModel model;
  // Each insertion lands at the top, so the list reads in reverse of insertedInOrder: {a, b} gives
  // b at position 1 and a at position 2.
  for (const std::string& path : insertedInOrder) model.InsertRowAtTop(path, path);
  return model;
}

TEST(RowModelTest, InsertRowAtTopPutsEachNewRowFirstAndUnchecked) {
  RowModel model = ModelWith({"/d/a.htm", "/d/b.htm"});
  // Row 1 is b, the last one inserted; after c lands on top, that same row must read as row 2,
  // still ticked.
  model.SetRowChecked(1, true);
  model.InsertRowAtTop("/d/c.htm", "/d/c.htm");
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/d/c.htm", "/d/b.htm", "/d/a.htm"}));
  EXPECT_FALSE(model.RowChecked(1));
  EXPECT_TRUE(model.RowChecked(2));  // the checked row moved down with its flag
  EXPECT_FALSE(model.RowChecked(3));
}

TEST(RowModelTest, FindRowComparesIdentitiesByteForByte) {
  // Case-sensitive file systems hold "Index.htm" and "index.htm" as two files.
  const struct {
    const char* rule;
    std::string stored;
    std::string asked;
    bool found;
  } cases[] = {
      {"the same bytes", "/Web/Index.HTM", "/Web/Index.HTM", true},
      {"ASCII letters in another case", "/Web/Index.HTM", "/web/index.htm", false},
      {"umlauts in another case", "/d/\xC3\x84rger.htm", "/d/\xC3\xA4rger.htm", false},
      {"Kelvin sign and k", "/d/\xE2\x84\xAA.htm", "/d/k.htm", false},
      {"bytes that are not UTF-8", "/d/\xC4rger.htm", "/d/\xC4rger.htm", true},
      {"a prefix is no match", "/d/a.htm", "/d/a.ht", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // The stored identity is inserted between two others, so it sits at position 2 of 3. A hit
    // must report exactly 2, and a miss reports 0.
    const RowModel model = ModelWith({"/x/first.htm", c.stored, "/x/last.htm"});
    EXPECT_EQ(model.FindRow(c.asked), c.found ? 2 : 0);
  }
}

TEST(RowModelTest, FindRowAsksForTheIdentityNotTheShownPath) {
  RowModel model;
  // The first argument is the path shown in the row and the second its identity. FindRow looks
  // only at the identity, while RowPath gives the shown path.
  model.InsertRowAtTop("/site/index.html", "/site/main.html");
  EXPECT_EQ(model.FindRow("/site/main.html"), 1);
  EXPECT_EQ(model.FindRow("/site/index.html"), 0);
  EXPECT_EQ(model.RowPath(1), "/site/index.html");
  EXPECT_EQ(model.Row(1).Identity, "/site/main.html");
}

TEST(RowModelTest, FindRowFollowsRowsAcrossInsertionsSortingAndClearing) {
  RowModel model = ModelWith({"/d/b.htm", "/d/c.htm", "/d/a.htm"});
  // Inserted b, c, a, the list reads a, c, b from the top, so b is at 3.
  EXPECT_EQ(model.FindRow("/d/b.htm"), 3);
  model.SetAutoSort(true);
  // Switching automatic ordering on sorts at once to a, b, c, which moves b to 2.
  EXPECT_EQ(model.FindRow("/d/b.htm"), 2);
  model.SetSortOrder(SortDirection::Descending);
  // Descending gives c, b, a, so a is now at 3.
  EXPECT_EQ(model.FindRow("/d/a.htm"), 3);
  model.ClearRows();
  EXPECT_EQ(model.FindRow("/d/a.htm"), 0);
  // After clearing, a new row takes position 1; its identity differs from the cleared a only in
  // letter case.
  model.InsertRowAtTop("/d/A.htm", "/d/A.htm");
  EXPECT_EQ(model.FindRow("/d/A.htm"), 1);
}

TEST(RowModelTest, RemoveRowsKeepsTheOthersInOrderWithTheirTicksAndLookups) {
  RowModel model = ModelWith({"/d/e.htm", "/d/d.htm", "/d/c.htm", "/d/b.htm", "/d/a.htm"});
  model.SetRowChecked(2, true);       // b
  model.SetRowChecked(5, true);       // e
  // All positions refer to the list as it stood before the call. Removing 4 and 1 together leaves
  // b, c, e, whereas removing 1 and then the new fourth row would leave b, c, d.
  model.RemoveRows({4, 1, 4, 0, 9});  // d and a; a repeat and positions outside are ignored
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/d/b.htm", "/d/c.htm", "/d/e.htm"}));
  EXPECT_TRUE(model.RowChecked(1));
  EXPECT_FALSE(model.RowChecked(2));
  EXPECT_TRUE(model.RowChecked(3));
  // e moved from 5 to 3 because the two rows above it went.
  EXPECT_EQ(model.FindRow("/d/e.htm"), 3);
  EXPECT_EQ(model.FindRow("/d/a.htm"), 0) << "a removed file can be dropped again";
  model.InsertRowAtTop("/d/a.htm", "/d/a.htm");
  EXPECT_EQ(model.FindRow("/d/a.htm"), 1);
}

TEST(RowModelTest, FindRowGivesTheFirstOfTwoRowsOfOneIdentity) {
  // The intake never adds such a pair, but the list must still answer "the first row".
  RowModel model;
  model.InsertRowAtTop("/d/a.htm", "/d/a.htm");
  model.InsertRowAtTop("/d/link.htm", "/d/a.htm");
  model.InsertRowAtTop("/d/x.htm", "/d/x.htm");
  // From the top the list reads x, link, a, and both of the lower rows carry identity a; the
  // topmost of them, at 2, wins.
  EXPECT_EQ(model.FindRow("/d/a.htm"), 2);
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
  // The tie between B and b flips too, so descending is the exact reverse of ascending.
  EXPECT_EQ(Paths(model), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
}

TEST(RowModelTest, SortOrderReordersOnlyWhileAutomaticOrderingIsOn) {
  RowModel model = ModelWith({"/b", "/c", "/a"});
  // With automatic ordering off, a new direction is only stored, and the list stays a, c, b as
  // inserted.
  model.SetSortOrder(SortDirection::Descending);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/a", "/c", "/b"}));
  // Turning ordering on applies the stored descending direction at once.
  model.SetAutoSort(true);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/c", "/b", "/a"}));
  model.SetAutoSort(false);
  // Turning ordering off does not restore insertion order, and with it off a new row simply goes
  // on top.
  model.InsertRowAtTop("/d", "/d");
  model.SetSortOrder(SortDirection::Ascending);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/d", "/c", "/b", "/a"}));
}

TEST(RowModelTest, CheckFlagsTravelWithTheirRowsWhenOrdering) {
  RowModel model = ModelWith({"/b", "/a", "/c"});
  // The list reads c, a, b, so a is ticked at position 2; sorting moves it and its tick to 1.
  model.SetRowChecked(model.FindRow("/a"), true);
  model.SetAutoSort(true);
  EXPECT_TRUE(model.RowChecked(1));
  EXPECT_FALSE(model.RowChecked(2));
  EXPECT_FALSE(model.RowChecked(3));
}

TEST(RowModelTest, RowAddedWhileOrderingIsOnGoesToItsPlace) {
  RowModel model = ModelWith({"/b", "/d"});
  model.SetAutoSort(true);
  // While ordering is on, each inserted row goes straight to its sorted place instead of the top.
  for (const char* path : {"/c", "/a", "/e"}) model.InsertRowAtTop(path, path);
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e"}));
  EXPECT_EQ(model.FindRow("/e"), 5);
  model.SetSortOrder(SortDirection::Descending);
  // "/b" is a prefix of "/bb", so "/bb" follows it in ascending order and therefore precedes it
  // here.
  model.InsertRowAtTop("/bb", "/bb");
  EXPECT_EQ(Paths(model), (std::vector<std::string>{"/e", "/d", "/c", "/bb", "/b", "/a"}));
}

TEST(RowModelTest, PositionsOutsideTheListReadEmptyAndAreIgnored) {
  RowModel model = ModelWith({"/a"});
  // These positions are zero, one past the end of this one-row list, and negative.
  for (const std::int64_t position : {std::int64_t{0}, std::int64_t{2}, std::int64_t{-1}}) {
    SCOPED_TRACE(position);
    model.SetRowChecked(position, true);
    EXPECT_EQ(model.RowPath(position), "");
    EXPECT_FALSE(model.RowChecked(position));
  }
  // The calls with positions outside the list left the real row unticked.
  EXPECT_FALSE(model.RowChecked(1));
}

TEST(RowModelTest, HoldsMoreRowsThanA16BitPositionCounts) {
  // This is more rows than 65535, the largest position an unsigned 16-bit counter holds.
  constexpr int kRows = 100'000;
  RowModel model;
  for (int i = 0; i < kRows; ++i) {
    const std::string path = "/tree/F" + std::to_string(i) + ".htm";
    model.InsertRowAtTop(path, path);
  }
  EXPECT_EQ(model.RowCount(), kRows);
  // F0 was inserted first, so every later row pushed it down to the last position.
  EXPECT_EQ(model.FindRow("/tree/F0.htm"), kRows);
  model.SetAutoSort(true);
  // Folded order: "f0.htm" < "f1.htm" < "f10.htm" < ... < "f99999.htm".
  EXPECT_EQ(model.RowPath(1), "/tree/F0.htm");
  EXPECT_EQ(model.RowPath(2), "/tree/F1.htm");
  EXPECT_EQ(model.RowPath(kRows), "/tree/F99999.htm");
  // After the sort, FindRow must give the position where RowPath now shows the same file, so the
  // identity lookup follows the reordering.
  for (const int i : {0, 40'000, 99'999}) {
    const std::int64_t position = model.FindRow("/tree/F" + std::to_string(i) + ".htm");
    EXPECT_EQ(model.RowPath(position), "/tree/F" + std::to_string(i) + ".htm");
  }
}

// Paths in a scrambled order that differ in letter case, umlauts, stray bytes, separators and
// the characters around them; each path once.
std::vector<std::string> ScrambledPaths(int count) {
  const char* const parts[] = {"a",        "A",    "b", "B",  "a-b",      "a.b", "\xC3\xA4",
                               "\xC3\x84", "\xC4", "z", "ss", "\xC3\x9F", "S",   "0"};
  // kParts is 14.
  constexpr std::size_t kParts = sizeof(parts) / sizeof(parts[0]);
  std::vector<std::string> paths;
  std::unordered_set<std::string> seen;
  // The seed rises until count distinct paths exist, since repeats are dropped below.
  for (std::size_t seed = 1; static_cast<int>(paths.size()) < count; ++seed) {
    std::string path;
    // The product's bits make the path: value % 3 chooses one to three folders, bits from 2 upward
    // in steps of 4 choose each folder part, and bits from 20 choose the file name.
    std::size_t value = seed * 2654435761u;
    for (std::size_t depth = 0; depth < 1 + value % 3; ++depth) {
      path.append("/").append(parts[(value >> (4 * depth + 2)) % kParts]);
    }
    path.append("/").append(parts[(value >> 20) % kParts]).append(".htm");
    // The set rejects a path already made, so each path occurs once.
    if (seen.insert(path).second) paths.push_back(path);
  }
  return paths;
}

TEST(RowModelTest, OrderingAllAtOnceAgreesWithPlacingEachRowAsItComes) {
  const std::vector<std::string> paths = ScrambledPaths(1500);
  RowModel atOnce;
  RowModel oneByOne;
  oneByOne.SetAutoSort(true);
  for (const std::string& path : paths) {
    // The row just inserted is at position 1, so each row's tick is set from its path length
    // modulo 3, and a later check can predict it.
    atOnce.InsertRowAtTop(path, path + "#id");
    atOnce.SetRowChecked(1, path.size() % 3 == 0);
    oneByOne.InsertRowAtTop(path, path + "#id");
  }
  // atOnce sorts 1500 rows in one step, while oneByOne placed each row on arrival; their orders
  // must agree in both directions.
  atOnce.SetAutoSort(true);
  for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
    atOnce.SetSortOrder(direction);
    oneByOne.SetSortOrder(direction);
    ASSERT_EQ(Paths(atOnce), Paths(oneByOne));
    // Each row's identity and tick moved with it.
    for (std::int64_t position = 1; position <= atOnce.RowCount(); ++position) {
      const FileRow row = atOnce.Row(position);
      // Identities differ from paths by "#id", so mixing up a row's path and its identity fails
      // here.
      ASSERT_EQ(row.Identity, std::string(row.Path) + "#id");
      ASSERT_EQ(row.Checked, row.Path.size() % 3 == 0);
      ASSERT_EQ(atOnce.FindRow(row.Identity), position);
    }
  }
}

TEST(RowModelTest, RemovingMostRowsKeepsTheRestWholeAndTheListGrowingAfterwards) {
  RowModel model;
  for (int i = 0; i < 300; ++i) {
    const std::string path = "/d/f" + std::to_string(i) + ".htm";
    model.InsertRowAtTop(path, i % 2 == 0 ? path : "/real" + path);
  }
  std::vector<std::int64_t> removed;
  for (std::int64_t position = 1; position <= model.RowCount(); ++position) {
    // This keeps only positions 6, 12, ..., 300, which are 50 rows. removed is ascending and was
    // built from the full count of 300.
    if (position % 6 != 0) removed.push_back(position);
  }
  // Position 6 holds f294, because position p holds file 300 - p, and the new row at the top later
  // pushes it to 2.
  model.SetRowResult(6, FileOutcome{{}, OutcomeStatus::Changed, 3, OutcomeReason::None, {}});
  // Position 12 holds f288, which ends at position 3.
  model.SetRowChecked(12, true);
  model.RemoveRows(removed);
  model.InsertRowAtTop("/d/new.htm", "/real/d/new.htm");
  ASSERT_EQ(model.RowCount(), 51);
  EXPECT_EQ(model.RowResultAt(2).replacements, 3);
  EXPECT_TRUE(model.RowChecked(3));
  for (std::int64_t position = 2; position <= model.RowCount(); ++position) {
    // Position k + 1 holds what position 6 k held: file number 300 - 6 k.
    const int i = 300 - 6 * static_cast<int>(position - 1);
    const std::string path = "/d/f" + std::to_string(i) + ".htm";
    const std::string identity = i % 2 == 0 ? path : "/real" + path;
    SCOPED_TRACE(path);
    EXPECT_EQ(model.RowPath(position), path);
    EXPECT_EQ(model.Row(position).Identity, identity);
    EXPECT_EQ(model.FindRow(identity), position);
  }
  // f1 was at position 299, which is not a multiple of 6, so it was removed. It is odd, so its
  // identity carries "/real".
  EXPECT_EQ(model.FindRow("/real/d/f1.htm"), 0) << "removed";
  EXPECT_EQ(model.FindRow("/real/d/new.htm"), 1);
}

}  // namespace
}  // namespace tagfeger
