// The block store of path pairs.
#include "filelist/path_store.h"

#include <algorithm>

#include "util/large_pages.h"

namespace tagfeger {

StoredPaths PathStore::Add(std::string_view path, std::string_view identity) {
  const bool same = identity == path;
  const std::size_t bytes = path.size() + (same ? 0 : identity.size());
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < bytes) {
    // A new block, so that the bytes already stored stay where they are (the pair being added
    // may be one of them); a pair larger than a block gets one of its own. A store that
    // outgrows its first block is a large one: its further blocks are larger and on huge
    // pages, so that filling them costs a few page faults instead of thousands.
    const std::size_t capacity =
        std::max(blocks_.empty() ? kFirstBlockBytes : kLargeBlockBytes, bytes);
    // Not zeroed: the pages are touched only as pairs fill them.
    blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
    if (capacity >= kLargeBlockBytes) AdviseHugePages(blocks_.back().bytes.get(), capacity);
  }
  Block& block = blocks_.back();
  const StoredPaths stored{
      static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size),
      static_cast<std::uint32_t>(path.size()),
      same ? StoredPaths::kSameAsPath : static_cast<std::uint32_t>(identity.size())};
  block.size = static_cast<std::size_t>(
      std::copy(path.begin(), path.end(), block.bytes.get() + block.size) - block.bytes.get());
  if (!same) {
    block.size = static_cast<std::size_t>(
        std::copy(identity.begin(), identity.end(), block.bytes.get() + block.size) -
        block.bytes.get());
  }
  return stored;
}

std::string_view PathStore::Path(const StoredPaths& stored) const {
  return {blocks_[stored.block].bytes.get() + stored.offset, stored.pathLength};
}

std::string_view PathStore::Identity(const StoredPaths& stored) const {
  if (stored.identityLength == StoredPaths::kSameAsPath) return Path(stored);
  return {blocks_[stored.block].bytes.get() + stored.offset + stored.pathLength,
          stored.identityLength};
}

}  // namespace tagfeger
