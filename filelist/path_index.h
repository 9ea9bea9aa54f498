// A hash index from the rows' identities (paths with links resolved) to the slots of the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tagfeger {

// Open addressing with linear probing over one flat array: no allocation per row, and a lookup
// touches one or two cache lines. Keys themselves live with the rows; the index keeps their
// hash and slot, and the caller confirms a candidate by comparing keys.
class PathIndex {
 public:
  void Clear();
  // Adds an entry; an equal hash (a collision or a repeated key) may be added more than once.
  void Insert(std::size_t hash, std::size_t slot);
  void Reserve(std::size_t count);

  // Calls visit(slot) for every entry with this hash.
  template <class Visit>
  void ForEachWithHash(std::size_t hash, Visit visit) const {
    if (buckets_.empty()) return;
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Bucket& bucket = buckets_[at];
      if (bucket.slot == kEmpty) return;
      if (bucket.hash == hash) visit(static_cast<std::size_t>(bucket.slot));
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = UINT64_MAX;
  struct Bucket {
    std::uint64_t hash = 0;
    std::uint64_t slot = kEmpty;
  };

  void Grow(std::size_t minimumBuckets);

  std::vector<Bucket> buckets_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace tagfeger
