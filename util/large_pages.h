// Large buffers backed by huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace tagfeger {

// Reserves room for `size` bytes in `buffer` (its content stays) and, for a buffer of several
// MiB, asks the system to back it with transparent huge pages: a 64 MiB document then costs a
// few dozen page faults instead of sixteen thousand, which in a virtual machine is most of the
// time it takes to read or write it. Call it before the bytes are written. Only a hint: where
// the system has no huge pages, nothing changes.
void ReserveLarge(std::string& buffer, std::size_t size);

// Asks the system to back the `size` bytes at `data` (the huge pages that lie wholly inside
// them) with transparent huge pages, best before they are written. Only a hint, as above.
void AdviseHugePages(void* data, std::size_t size);

// Reserves room for `count` items in `items` (its items stay, moved into the new room) and, for
// room of a huge page or more, advises huge pages for it before the items move in: for the
// tables of a large file list, which are filled right after.
template <typename T>
void ReserveLarge(std::vector<T>& items, std::size_t count) {
  constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
  if (count <= items.capacity()) return;
  if (count * sizeof(T) < kHugePageBytes) {
    items.reserve(count);
    return;
  }
  std::vector<T> larger;
  larger.reserve(count);
  AdviseHugePages(larger.data(), count * sizeof(T));
  larger.insert(larger.end(), std::make_move_iterator(items.begin()),
                std::make_move_iterator(items.end()));
  items.swap(larger);
}

}  // namespace tagfeger
