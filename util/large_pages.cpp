// Huge pages for large buffers through madvise.
#include "util/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tagfeger {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a buffer gains little, and glibc may serve it from its heap.
constexpr std::size_t kLargeFrom = std::size_t{8} << 20;

}  // namespace

void ReserveLarge(std::string& buffer, std::size_t size) {
  const bool grows = size > buffer.capacity();
  buffer.reserve(size);
  if (!grows || size < kLargeFrom) return;
  // Only past the content: the pages it already holds keep what they have.
  AdviseHugePages(buffer.data() + buffer.size(), buffer.capacity() - buffer.size());
}

void AdviseHugePages(void* data, std::size_t size) {
  // Only the huge pages that lie wholly inside the range.
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
  // A failure (a kernel without transparent huge pages) leaves the memory as it is.
  if (last > first) {
    (void)::madvise(static_cast<char*>(data) + (first - begin), last - first, MADV_HUGEPAGE);
  }
}

}  // namespace tagfeger
