// The path index of the rows.
#include "filelist/row_locator.h"

#include <functional>
#include <string>

namespace tagfeger {
namespace {

std::size_t HashPath(std::string_view path) { return std::hash<std::string_view>{}(path); }

}  // namespace

// Built once from positions 1..RowCount(); it stores positions, so it gives wrong answers if rows
// are later moved, added or removed.
RowLocator::RowLocator(const RowModel& rows) : rows_(rows) {
  index_.Reserve(static_cast<std::size_t>(rows.RowCount()));
  for (std::int64_t position = 1; position <= rows.RowCount(); ++position) {
    index_.Insert(HashPath(rows.PathAt(position)), static_cast<std::size_t>(position));
  }
}

std::int64_t RowLocator::Find(std::string_view path) const {
  std::int64_t found = 0;
  // Different paths can share a hash, so each candidate's stored path is compared; found == 0
  // keeps the first match the index visits.
  index_.ForEachWithHash(HashPath(path), [&](std::size_t position) {
    const auto at = static_cast<std::int64_t>(position);
    if (found == 0 && rows_.PathAt(at) == path) found = at;
  });
  return found;
}

}  // namespace tagfeger
