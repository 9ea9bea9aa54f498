// Paths kept compactly: many pairs of a path and its identity in a few large blocks of bytes,
// each pair addressed by a handle of 16 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tagfeger {

// Where a pair lies in its PathStore. Meaningless for any other store, and after Clear().
struct StoredPaths {
  // The identity of a pair whose identity is its path: stored once.
  static constexpr std::uint32_t kSameAsPath = UINT32_MAX;

  std::uint32_t block = 0;
  std::uint32_t offset = 0;  // in the block: the path, then the identity unless kSameAsPath
  std::uint32_t pathLength = 0;
  std::uint32_t identityLength = kSameAsPath;

  // The bytes the pair takes in its store.
  [[nodiscard]] std::size_t Bytes() const {
    return std::size_t{pathLength} + (identityLength == kSameAsPath ? 0 : identityLength);
  }
};

// Holds the bytes of pairs of paths (a path and the same file with links resolved, which for
// most files are equal and then kept once). Bytes once added never move until Clear(), so a
// view returned by Path or Identity stays valid while pairs are added, even while it is being
// added again. Paths are native bytes of any length below 4 GiB. Nothing is ever removed
// alone: a caller that forgets many pairs copies the ones it keeps into a fresh store.
class PathStore {
 public:
  [[nodiscard]] StoredPaths Add(std::string_view path, std::string_view identity);
  [[nodiscard]] std::string_view Path(const StoredPaths& stored) const;
  [[nodiscard]] std::string_view Identity(const StoredPaths& stored) const;
  void Clear() { blocks_.clear(); }

 private:
  // Large enough that a block's bookkeeping is negligible, small enough that the unused end
  // of the last block is too. Pages of a block that are not yet written take no memory.
  static constexpr std::size_t kFirstBlockBytes = std::size_t{256} << 10;
  static constexpr std::size_t kLargeBlockBytes = std::size_t{8} << 20;

  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };
  std::vector<Block> blocks_;
};

}  // namespace tagfeger
