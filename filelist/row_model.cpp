// The in-memory candidate list with its identity index and case-blind ordering.
#include "filelist/row_model.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "filelist/path_text.h"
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

const FileRow kNoRow{};

}  // namespace

bool RowModel::InRange(std::int64_t position) const {
  return position >= 1 && position <= RowCount();
}

std::size_t RowModel::Slot(std::int64_t position) const {
  return rows_.size() - static_cast<std::size_t>(position);
}

const FileRow& RowModel::Row(std::int64_t position) const {
  return InRange(position) ? rows_[Slot(position)] : kNoRow;
}

const std::string& RowModel::RowPath(std::int64_t position) const { return Row(position).Path; }

bool RowModel::RowChecked(std::int64_t position) const { return Row(position).Checked; }

void RowModel::SetRowChecked(std::int64_t position, bool checked) {
  if (InRange(position)) rows_[Slot(position)].Checked = checked;
}

std::int64_t RowModel::FindRow(std::string_view identity) const {
  std::size_t first = 0;
  bool found = false;
  index_.ForEachWithHash(HashKey(identity), [&](std::size_t slot) {
    // The highest slot is the lowest position: the first matching row.
    if (rows_[slot].Identity == identity && (!found || slot > first)) {
      first = slot;
      found = true;
    }
  });
  return found ? static_cast<std::int64_t>(rows_.size() - first) : 0;
}

void RowModel::InsertRowAtTop(std::string path, std::string identity) {
  std::string key = FoldPathCase(path);
  if (!autoSort_) {
    rows_.push_back(FileRow{false, std::move(path), std::move(identity), {}});
    keys_.push_back(std::move(key));
    IndexSlot(rows_.size() - 1);
    return;
  }
  // Ordered list: slots run from the last position to the first, so the new row goes just
  // below (in slots) the rows that come before it.
  std::size_t slot = 0;
  std::size_t count = rows_.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    const std::size_t middle = slot + half;
    if (!ComesBefore(keys_[middle], rows_[middle].Path, key, path)) {
      slot = middle + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(slot),
               FileRow{false, std::move(path), std::move(identity), {}});
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(key));
  RebuildIndex();
}

void RowModel::ClearRows() {
  rows_.clear();
  keys_.clear();
  index_.Clear();
  errors_.clear();
  resultRows_ = 0;
}

void RowModel::SetRowResult(std::int64_t position, const FileOutcome& outcome) {
  if (!InRange(position)) return;
  RowResult& result = rows_[Slot(position)].Result;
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

std::string_view RowModel::RowError(std::int64_t position) const {
  const RowResult& result = RowResultAt(position);
  if (result.kind != RowResult::Kind::Failed || result.error >= errors_.size()) return {};
  return errors_[result.error];
}

void RowModel::ClearResults() {
  if (resultRows_ == 0 && errors_.empty()) return;
  for (FileRow& row : rows_) row.Result = RowResult{};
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
      if (rows_[slot].Result.kind != RowResult::Kind::None) --resultRows_;
      continue;
    }
    if (kept != slot) {
      rows_[kept] = std::move(rows_[slot]);
      keys_[kept] = std::move(keys_[slot]);
    }
    ++kept;
  }
  rows_.resize(kept);
  keys_.resize(kept);
  RebuildIndex();
}

void RowModel::SetAutoSort(bool enabled) {
  if (enabled && !autoSort_) SortRows();
  autoSort_ = enabled;
}

void RowModel::SetSortOrder(SortDirection direction) {
  if (direction == sortOrder_) return;
  sortOrder_ = direction;
  if (autoSort_) SortRows();
}

bool RowModel::ComesBefore(const std::string& keyA, const std::string& pathA,
                           const std::string& keyB, const std::string& pathB) const {
  int order = CompareKeys(keyA, keyB);
  if (order == 0) order = pathA.compare(pathB);
  return sortOrder_ == SortDirection::Ascending ? order < 0 : order > 0;
}

void RowModel::SortRows() {
  const std::size_t count = rows_.size();
  // Slots in display order (position 1 first), so that stable sorting keeps the current
  // display order of rows that compare equal.
  std::vector<std::size_t> order(count);
  std::iota(order.rbegin(), order.rend(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return ComesBefore(keys_[a], rows_[a].Path, keys_[b], rows_[b].Path);
  });
  std::vector<FileRow> rows(count);
  std::vector<std::string> keys(count);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t slot = count - 1 - k;  // display index k lives in this slot
    rows[slot] = std::move(rows_[order[k]]);
    keys[slot] = std::move(keys_[order[k]]);
  }
  rows_ = std::move(rows);
  keys_ = std::move(keys);
  RebuildIndex();
}

void RowModel::RebuildIndex() {
  index_.Clear();
  index_.Reserve(rows_.size());
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) IndexSlot(slot);
}

void RowModel::IndexSlot(std::size_t slot) { index_.Insert(HashKey(rows_[slot].Identity), slot); }

}  // namespace tagfeger
