// Large buffers backed by huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <string>

namespace tagfeger {

// Reserves room for `size` bytes in `buffer` (its content stays) and, for a buffer of several
// MiB, asks the system to back it with transparent huge pages: a 64 MiB document then costs a
// few dozen page faults instead of sixteen thousand, which in a virtual machine is most of the
// time it takes to read or write it. Call it before the bytes are written. Only a hint: where
// the system has no huge pages, nothing changes.
void ReserveLarge(std::string& buffer, std::size_t size);

}  // namespace tagfeger
