// The read-ahead queue of a run: order, bounds, rows passed over or added, and a file edited
// after it was read ahead.
#include "run/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "filelist/replace_command.h"
#include "tests/run/run_fixture.h"

namespace tagfeger {
namespace {

std::vector<PlannedRow> Plan(std::initializer_list<std::int64_t> positions) {
  std::vector<PlannedRow> plan;
  for (const std::int64_t position : positions) {
    plan.push_back(PlannedRow{position, "f" + std::to_string(position)});
  }
  return plan;
}

TEST(ReadAheadTest, GivesThePlannedRowsInOrderAndSkipsWhatTheRunPassedOver) {
  ReadAhead ahead(
      Plan({5, 4, 3, 2, 1}), [](PreparedFile& prepared) { prepared.result = "r" + prepared.path; },
      2, 1 << 20);
  ASSERT_TRUE(ahead.Take(5, "f5"));
  EXPECT_EQ(ahead.Take(5, "f5"), std::nullopt) << "a row is given once";
  // Row 4 was unticked meanwhile: asking for row 3 drops it on the way.
  const auto three = ahead.Take(3, "f3");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->result, "rf3");
  EXPECT_EQ(ahead.Take(2, "other path"), std::nullopt) << "the row names another file now";
  EXPECT_TRUE(ahead.Take(1, "f1"));
}

TEST(ReadAheadTest, RowsOutsideThePlanAreLeftToTheRun) {
  ReadAhead ahead(
      Plan({6, 2}), [](PreparedFile&) {}, 4, 1 << 20);
  EXPECT_EQ(ahead.Take(4, "f4"), std::nullopt) << "ticked after the plan was made";
  EXPECT_TRUE(ahead.Take(2, "f2"));
  EXPECT_EQ(ahead.Take(1, "f1"), std::nullopt);
}

// Waits until count reaches at least `value` (the thread is slow under the sanitizers), then a
// little more, so that a thread that does not stop at its bound is caught going past it.
void SettleAt(const std::atomic<int>& count, int value) {
  for (int i = 0; i < 2500 && count < value; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

TEST(ReadAheadTest, PreparesNoMoreThanTheBoundAhead) {
  std::atomic<int> prepared{0};
  ReadAhead ahead(
      Plan({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
      [&prepared](PreparedFile& file) {
        file.result.assign(100, 'x');
        ++prepared;
      },
      4, 1 << 20);
  SettleAt(prepared, 4);
  EXPECT_EQ(prepared.load(), 4);
  ASSERT_TRUE(ahead.Take(10, "f10"));
  SettleAt(prepared, 4);  // gives a refill the time to show
  EXPECT_EQ(prepared.load(), 4) << "a full queue is refilled in a batch, not per file taken";
  ASSERT_TRUE(ahead.Take(9, "f9"));
  SettleAt(prepared, 6);
  EXPECT_EQ(prepared.load(), 6) << "drained to half: filled up to the bound again";
  for (int row = 8; row >= 1; --row) {
    ASSERT_TRUE(ahead.Take(row, "f" + std::to_string(row))) << row;
  }
  EXPECT_EQ(prepared.load(), 10);

  std::atomic<int> big{0};
  ReadAhead byBytes(
      Plan({3, 2, 1}),
      [&big](PreparedFile& file) {
        file.result.assign(1000, 'x');
        ++big;
      },
      8, 500);
  SettleAt(big, 1);
  EXPECT_EQ(big.load(), 1) << "past the first file, the byte bound holds";

  // The old content a preview keeps counts too: 300 new and 300 old bytes exceed 500.
  std::atomic<int> kept{0};
  ReadAhead withOld(
      Plan({3, 2, 1}),
      [&kept](PreparedFile& file) {
        file.result.assign(300, 'x');
        file.content.assign(300, 'o');
        ++kept;
      },
      8, 500);
  SettleAt(kept, 1);
  EXPECT_EQ(kept.load(), 1) << "old content counts against the byte bound";
}

TEST(ReadAheadTest, BatchesHandOverEveryFileOnceInOrderWithinTheBound) {
  // Enough rows for many batches; the run passes over some rows (unticked since the plan),
  // asks for rows the plan lacks and for rows that name another file now. Some rows take
  // longer, so that two workers finish their batches out of order.
  constexpr int kRows = 600;
  constexpr int kMaxFiles = 16;
  const auto planned = [](int row) { return row % 7 != 0; };
  for (const std::size_t workers : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    std::vector<PlannedRow> plan;
    for (int row = kRows; row >= 1; --row) {
      if (planned(row)) plan.push_back(PlannedRow{row, "f" + std::to_string(row)});
    }
    std::atomic<int> prepared{0};
    std::atomic<int> passed{0};  // planned rows before the one the run asks for now
    std::atomic<int> mostAhead{0};
    ReadAhead ahead(
        std::move(plan),
        [&](PreparedFile& file) {
          // Files begun beyond those the run is done with, this one not counted.
          const int filesAhead = prepared++ - passed;
          for (int most = mostAhead;
               filesAhead > most && !mostAhead.compare_exchange_weak(most, filesAhead);) {
          }
          file.result = "r" + file.path;
          if (file.position % 9 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        },
        kMaxFiles, 1 << 20, workers);
    int plannedAbove = 0;
    for (int row = kRows; row >= 1; --row) {
      SCOPED_TRACE(row);
      passed = plannedAbove;
      plannedAbove += planned(row) ? 1 : 0;
      if (row % 5 == 0) continue;  // passed over by the run
      const std::string path = "f" + std::to_string(row);
      const std::optional<PreparedFile> file = ahead.Take(row, row % 11 == 0 ? "moved" : path);
      if (!planned(row) || row % 11 == 0) {
        EXPECT_EQ(file, std::nullopt);
        continue;
      }
      ASSERT_TRUE(file);
      EXPECT_EQ(file->position, row);
      EXPECT_EQ(file->result, "r" + path);
    }
    EXPECT_LE(mostAhead.load(), kMaxFiles);
  }
}

TEST(ReadAheadTest, TwoWorkersKeepTheByteBoundButForTheRowTheRunWaitsFor) {
  // Files of 1,000 bytes and room for 4,000: two workers may each have begun one file past
  // the bound, and the row the run waits for is always prepared.
  constexpr int kRows = 200;
  constexpr int kBytes = 1000;
  constexpr std::size_t kMaxBytes = 4000;
  std::vector<PlannedRow> plan;
  for (int row = kRows; row >= 1; --row) plan.push_back(PlannedRow{row, "f" + std::to_string(row)});
  std::atomic<int> prepared{0};
  std::atomic<int> taken{0};
  std::atomic<int> mostAhead{0};
  ReadAhead ahead(
      std::move(plan),
      [&](PreparedFile& file) {
        const int filesAhead = prepared++ - taken;
        for (int most = mostAhead;
             filesAhead > most && !mostAhead.compare_exchange_weak(most, filesAhead);) {
        }
        file.result.assign(kBytes, 'x');
      },
      16, kMaxBytes, 2);
  for (int row = kRows; row >= 1; --row) {
    ASSERT_TRUE(ahead.Take(row, "f" + std::to_string(row))) << row;
    ++taken;
    if (row % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Counted when begun: the bound's files, one begun past it by each worker, and the one the
  // run is taking.
  EXPECT_LE(mostAhead.load(), static_cast<int>(kMaxBytes / kBytes) + 2 + 1);
}

TEST(ReadAheadTest, DroppedInTheMiddleOfABatchItEndsWithinTheBound) {
  constexpr int kMaxFiles = 16;
  constexpr int kTaken = 20;
  for (const std::size_t workers : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    std::vector<PlannedRow> plan;
    for (int row = 5000; row >= 1; --row) {
      plan.push_back(PlannedRow{row, "f" + std::to_string(row)});
    }
    std::atomic<int> prepared{0};
    {
      ReadAhead ahead(
          std::move(plan),
          [&prepared](PreparedFile&) {
            ++prepared;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
          },
          kMaxFiles, 1 << 20, workers);
      for (int row = 5000; row > 5000 - kTaken; --row) {
        ASSERT_TRUE(ahead.Take(row, "f" + std::to_string(row)));
      }
    }
    EXPECT_LE(prepared.load(), kTaken + kMaxFiles) << "nothing past the bound was read";
  }
}

using ReadAheadRunTest = RunTest;

TEST_F(ReadAheadRunTest, AStopWhileFilesAreReadAheadLeavesTheRestUntouched) {
  constexpr int kFiles = 100;
  constexpr int kStopAfter = 37;
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back(File("f" + std::to_string(i) + ".htm", "alt " + std::to_string(i)).string());
  }
  view_.SetRows(paths);
  const std::vector<std::int64_t> untickedMeanwhile = {90, 62, 61, 40, 3};
  view_.SetYieldHook([&] {
    // Rows already read ahead or about to be, which the run must now pass over.
    for (const std::int64_t position : untickedMeanwhile) view_.SetRowChecked(position, false);
  });
  int asked = 0;
  ReplaceRunOptions options;
  options.shouldStop = [&asked] { return ++asked == kStopAfter; };
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_, RealFileOperations(), options);
  EXPECT_TRUE(result.stopped);
  // The run goes from the last row up and asks after every row, ticked or not.
  int changed = 0;
  for (int i = kFiles - 1; i >= 0; --i) {
    SCOPED_TRACE(paths[i]);
    const bool ticked = view_.RowChecked(i + 1);
    const bool reached = kFiles - i <= kStopAfter;
    EXPECT_EQ(ReadFile(paths[i]), (reached && ticked ? "neu " : "alt ") + std::to_string(i));
    changed += reached && ticked ? 1 : 0;
  }
  EXPECT_EQ(changed, kStopAfter - 1) << "one row unticked meanwhile lies within the reach";
  EXPECT_EQ(result.changed, changed);
}

TEST_F(ReadAheadRunTest, AFileEditedAfterItWasReadAheadIsDoneFromItsNewContent) {
  std::vector<std::string> paths;
  for (int i = 0; i < 20; ++i) {
    paths.push_back(File("f" + std::to_string(i) + ".htm", "alt " + std::to_string(i)).string());
  }
  view_.SetRows(paths);
  bool edited = false;
  view_.SetYieldHook([&] {
    if (edited) return;
    edited = true;
    // The run goes from the last row to the first; the first row's file is surely read ahead
    // by now or about to be. Another program saves it.
    WriteFile(paths[0], "alt, vom Editor gespeichert");
  });
  const ReplaceRunResult result = SuchenUndErsetzen(view_, log_);
  EXPECT_EQ(result.changed, 20);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(ReadFile(paths[0]), "neu, vom Editor gespeichert");
  EXPECT_EQ(ReadFile(paths[19]), "neu 19");
}

}  // namespace
}  // namespace tagfeger
