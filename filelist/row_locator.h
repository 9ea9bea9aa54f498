// Finding a row by its path, for the reports of a run that name rows by path only.
#pragma once

#include <cstdint>
#include <string_view>

#include "filelist/path_index.h"
#include "filelist/row_model.h"

namespace tagfeger {

// An index of the rows' paths, taken when it is built: valid while the rows neither move nor
// change, which the window ensures for the length of a run by refusing every list change. It
// holds a hash and a position per row, no copy of any path.
class RowLocator {
 public:
  explicit RowLocator(const RowModel& rows);

  // The position of the row whose path is `path` byte for byte, or 0.
  [[nodiscard]] std::int64_t Find(std::string_view path) const;

 private:
  const RowModel& rows_;
  PathIndex index_;  // hash of the path -> position
};

}  // namespace tagfeger
