// The in-memory candidate list with its identity index and case-blind ordering.
#include "filelist/row_model.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "filelist/path_text.h"
#include "util/large_pages.h"
#include "util/text_routines.h"

namespace tagfeger {
namespace {

std::size_t HashKey(std::string_view key) { return std::hash<std::string_view>{}(key); }

// The separator ranks below every other byte so that "a/x" orders before "a-b/x".
int Rank(char byte) {
  return byte == kPathSeparator ? -1 : static_cast<int>(static_cast<unsigned char>(byte));
}

// Byte order (UTF-8 byte order is code point order) with the separator ranked lowest.
int CompareKeys(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t at = 0;
  // Paths of one tree share long prefixes: skip equal words before looking at single bytes.
  while (at + 8 <= common && std::memcmp(a.data() + at, b.data() + at, 8) == 0) at += 8;
  while (at < common && a[at] == b[at]) ++at;
  if (at == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  return Rank(a[at]) < Rank(b[at]) ? -1 : 1;
}

// Whether FoldPathCase may change the path: only ASCII capitals and non-ASCII bytes fold.
bool MayFold(std::string_view path) {
  return std::any_of(path.begin(), path.end(), [](char byte) {
    return (byte >= 'A' && byte <= 'Z') || static_cast<unsigned char>(byte) >= 0x80;
  });
}

const RowResult kNoResult{};

}  // namespace

bool RowModel::InRange(std::int64_t position) const {
  return position >= 1 && position <= RowCount();
}

std::size_t RowModel::Slot(std::int64_t position) const {
  return rows_.size() - static_cast<std::size_t>(position);
}

FileRow RowModel::Row(std::int64_t position) const {
  if (!InRange(position)) return {};
  const Record& row = rows_[Slot(position)];
  return FileRow{row.checked, paths_.Path(row.paths), paths_.Identity(row.paths), row.result};
}

std::string_view RowModel::PathAt(std::int64_t position) const {
  return InRange(position) ? PathOf(Slot(position)) : std::string_view();
}

bool RowModel::RowChecked(std::int64_t position) const {
  return InRange(position) && rows_[Slot(position)].checked;
}

void RowModel::SetRowChecked(std::int64_t position, bool checked) {
  if (InRange(position)) rows_[Slot(position)].checked = checked;
}

const RowResult& RowModel::RowResultAt(std::int64_t position) const {
  return InRange(position) ? rows_[Slot(position)].result : kNoResult;
}

std::int64_t RowModel::FindRow(std::string_view identity) const {
  std::size_t first = 0;
  bool found = false;
  index_.ForEachWithHash(HashKey(identity), [&](std::size_t slot) {
    // The highest slot is the lowest position: the first matching row.
    if ((!found || slot > first) && paths_.Identity(rows_[slot].paths) == identity) {
      first = slot;
      found = true;
    }
  });
  return found ? static_cast<std::int64_t>(rows_.size() - first) : 0;
}

void RowModel::InsertRowAtTop(std::string_view path, std::string_view identity) {
  const Record row{paths_.Add(path, identity), {}, false};
  liveBytes_ += row.paths.Bytes();
  if (!autoSort_) {
    rows_.push_back(row);
    IndexSlot(rows_.size() - 1);
    return;
  }
  // Ordered list: slots run from the last position to the first, so the new row goes just
  // below (in slots) the rows that come before it. The keys are folded here, as this path
  // takes time in proportion to the list anyway.
  const std::string_view stored = paths_.Path(row.paths);
  const std::string key = FoldPathCase(stored);
  const SortKey added{row.result, key, stored};
  std::size_t slot = 0;
  std::size_t count = rows_.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    const std::size_t middle = slot + half;
    const std::string middleKey = FoldPathCase(PathOf(middle));
    if (!ComesBefore({rows_[middle].result, middleKey, PathOf(middle)}, added)) {
      slot = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(slot), row);
  RebuildIndex();
}

void RowModel::ReserveRows(std::int64_t count) {
  if (count <= 0) return;
  const std::size_t rows = rows_.size() + static_cast<std::size_t>(count);
  ReserveLarge(rows_, rows);
  index_.Reserve(rows);
}

void RowModel::ClearRows() {
  rows_.clear();
  paths_.Clear();
  liveBytes_ = 0;
  deadBytes_ = 0;
  index_.Clear();
  errors_.clear();
  resultRows_ = 0;
}

void RowModel::SetRowResult(std::int64_t position, const FileOutcome& outcome) {
  if (!InRange(position)) return;
  RowResult& result = rows_[Slot(position)].result;
  if (result.kind == RowResult::Kind::None) ++resultRows_;
  result = RowResult{};
  result.reason = outcome.reason;
  switch (outcome.status) {
    case OutcomeStatus::Changed:
      result.kind = RowResult::Kind::Changed;
      result.replacements = outcome.replacements;
      break;
    case OutcomeStatus::Unchanged:
      result.kind = RowResult::Kind::Unchanged;
      break;
    case OutcomeStatus::Failed:
      result.kind = RowResult::Kind::Failed;
      result.error = static_cast<std::uint32_t>(errors_.size());
      errors_.push_back(outcome.error);
      break;
    case OutcomeStatus::Skipped:
      result.kind = RowResult::Kind::Skipped;
      break;
  }
}

void RowModel::SetRowFound(std::int64_t position, std::int64_t occurrences) {
  if (!InRange(position)) return;
  RowResult& result = rows_[Slot(position)].result;
  if (result.kind == RowResult::Kind::None) ++resultRows_;
  result = RowResult{};
  result.kind = RowResult::Kind::Found;
  result.replacements = occurrences;
}

std::string_view RowModel::RowError(std::int64_t position) const {
  const RowResult& result = RowResultAt(position);
  if (result.kind != RowResult::Kind::Failed || result.error >= errors_.size()) return {};
  return errors_[result.error];
}

void RowModel::ClearResults() {
  if (resultRows_ == 0 && errors_.empty()) return;
  for (Record& row : rows_) row.result = RowResult{};
  errors_.clear();
  resultRows_ = 0;
}

void RowModel::RemoveRows(const std::vector<std::int64_t>& positions) {
  std::vector<bool> removed(rows_.size(), false);
  bool any = false;
  for (const std::int64_t position : positions) {
    if (!InRange(position)) continue;
    removed[Slot(position)] = true;
    any = true;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    if (removed[slot]) {
      if (rows_[slot].result.kind != RowResult::Kind::None) --resultRows_;
      liveBytes_ -= rows_[slot].paths.Bytes();
      deadBytes_ += rows_[slot].paths.Bytes();
      continue;
    }
    rows_[kept++] = rows_[slot];
  }
  rows_.resize(kept);
  // The store never frees a row's bytes alone; once most of them belong to removed rows, the
  // kept ones move to a fresh store, which costs no more than this call already does.
  if (deadBytes_ > liveBytes_) CompactPaths();
  RebuildIndex();
}

void RowModel::CompactPaths() {
  PathStore compact;
  for (Record& row : rows_) {
    row.paths = compact.Add(paths_.Path(row.paths), paths_.Identity(row.paths));
  }
  paths_ = std::move(compact);
  deadBytes_ = 0;
}

void RowModel::SetAutoSort(bool enabled) {
  if (enabled && !autoSort_) SortRows();
  autoSort_ = enabled;
}

void RowModel::SetSortColumn(std::int32_t column) {
  if (column == sortColumn_) return;
  sortColumn_ = column;
  if (autoSort_) SortRows();
}

void RowModel::SetSortOrder(SortDirection direction) {
  if (direction == sortOrder_) return;
  sortOrder_ = direction;
  if (autoSort_) SortRows();
}

bool RowModel::ComesBefore(const SortKey& a, const SortKey& b) const {
  int order = sortColumn_ == kResultColumn ? CompareResults(a.result, b.result) : 0;
  if (order == 0) order = CompareKeys(a.folded, b.folded);
  if (order == 0) order = a.path.compare(b.path);
  return sortOrder_ == SortDirection::Ascending ? order < 0 : order > 0;
}

void RowModel::SortRows() {
  const std::size_t count = rows_.size();
  // The keys of the ordering, for this sort only: most paths fold to themselves, so only the
  // others get a folded copy, all in one buffer.
  std::vector<std::string_view> keys;
  ReserveLarge(keys, count);
  keys.resize(count);
  std::string folded;
  std::vector<std::pair<std::size_t, std::size_t>> foldedAt;  // slot, offset in folded
  for (std::size_t slot = 0; slot < count; ++slot) {
    keys[slot] = PathOf(slot);
    if (!MayFold(keys[slot])) continue;
    foldedAt.emplace_back(slot, folded.size());
    AppendFoldedPath(keys[slot], folded);
  }
  for (std::size_t k = 0; k < foldedAt.size(); ++k) {
    const std::size_t end = k + 1 < foldedAt.size() ? foldedAt[k + 1].second : folded.size();
    keys[foldedAt[k].first] =
        std::string_view(folded).substr(foldedAt[k].second, end - foldedAt[k].second);
  }
  // Slots in display order (position 1 first), so that stable sorting keeps the current
  // display order of rows that compare equal.
  std::vector<std::uint32_t> order;
  ReserveLarge(order, count);
  order.resize(count);
  std::iota(order.rbegin(), order.rend(), std::uint32_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return ComesBefore({rows_[a].result, keys[a], PathOf(a)},
                       {rows_[b].result, keys[b], PathOf(b)});
  });
  // Slot s is to hold the row now in slot order[count - 1 - s]; moved in place along the
  // cycles of that permutation, each finished slot marked by pointing at itself.
  std::reverse(order.begin(), order.end());
  for (std::size_t start = 0; start < count; ++start) {
    if (order[start] == start) continue;
    const Record held = rows_[start];
    std::size_t at = start;
    while (order[at] != start) {
      const std::size_t from = order[at];
      rows_[at] = rows_[from];
      order[at] = static_cast<std::uint32_t>(at);
      at = from;
    }
    rows_[at] = held;
    order[at] = static_cast<std::uint32_t>(at);
  }
  RebuildIndex();
}

void RowModel::RebuildIndex() {
  index_.Empty();
  index_.Reserve(rows_.size());
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) IndexSlot(slot);
}

void RowModel::IndexSlot(std::size_t slot) {
  index_.Insert(HashKey(paths_.Identity(rows_[slot].paths)), slot);
}

}  // namespace tagfeger
