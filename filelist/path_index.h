// A hash index from the rows' identities (paths with links resolved) to the slots of the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tagfeger {

// Open addressing with linear probing over one flat array of 8-byte buckets: no allocation
// per row, and a lookup touches one or two cache lines. Keys themselves live with the rows;
// the index keeps the low 32 bits of their hash and their slot, and the caller confirms a
// candidate by comparing keys. At most 2^31 entries, with slots below 2^32 - 1.
class PathIndex {
 public:
  void Clear();
  // Clear, keeping the table's room for as many entries as it had.
  void Empty();
  // Adds an entry; an equal hash (a collision or a repeated key) may be added more than once.
  void Insert(std::size_t hash, std::size_t slot);
  void Reserve(std::size_t count);

  // Calls visit(slot) for every entry whose hash agrees with this one in its low 32 bits: every
  // entry added with this hash, and rarely one whose key the caller must turn away.
  template <class Visit>
  void ForEachWithHash(std::size_t hash, Visit visit) const {
    if (buckets_.empty()) return;
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t at = tag & mask_;; at = (at + 1) & mask_) {
      const Bucket& bucket = buckets_[at];
      if (bucket.slot == kEmpty) return;
      if (bucket.tag == tag) visit(static_cast<std::size_t>(bucket.slot));
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Bucket {
    std::uint32_t tag = 0;  // the hash's low 32 bits: enough to find the bucket again
    std::uint32_t slot = kEmpty;
  };

  void Grow(std::size_t minimumBuckets);
  void Place(std::uint32_t tag, std::uint32_t slot);

  std::vector<Bucket> buckets_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace tagfeger
