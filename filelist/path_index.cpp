// Growth and insertion of the flat path index.
#include "filelist/path_index.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "util/large_pages.h"

namespace tagfeger {

void PathIndex::Clear() {
  buckets_.clear();
  mask_ = 0;
  count_ = 0;
}

void PathIndex::Empty() {
  // Rewriting the table's own pages: a list that is ordered again and again needs no fresh
  // memory for it each time.
  std::fill(buckets_.begin(), buckets_.end(), Bucket{});
  count_ = 0;
}

void PathIndex::Reserve(std::size_t count) {
  if (2 * count > buckets_.size()) Grow(2 * count);
}

void PathIndex::Insert(std::size_t hash, std::size_t slot) {
  // At most half full, so that probe runs stay short.
  if (2 * (count_ + 1) > buckets_.size()) Grow(2 * (count_ + 1));
  Place(static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(slot));
  ++count_;
}

void PathIndex::Place(std::uint32_t tag, std::uint32_t slot) {
  // With at most 2^31 entries the table has at most 2^32 buckets, so the tag alone finds the
  // bucket again when the table grows.
  std::size_t at = tag & mask_;
  while (buckets_[at].slot != kEmpty) at = (at + 1) & mask_;
  buckets_[at] = Bucket{tag, slot};
}

void PathIndex::Grow(std::size_t minimumBuckets) {
  const std::size_t size = std::bit_ceil(std::max<std::size_t>(minimumBuckets, 64));
  std::vector<Bucket> old = std::move(buckets_);
  buckets_ = {};
  ReserveLarge(buckets_, size);
  buckets_.resize(size);
  mask_ = size - 1;
  for (const Bucket& bucket : old) {
    if (bucket.slot != kEmpty) Place(bucket.tag, bucket.slot);
  }
}

}  // namespace tagfeger
