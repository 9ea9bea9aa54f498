// Line feeds counted over the match masks of the engine's block scans.
#include "engine/line_count.h"

#include <bit>
#include <cstdint>

#include "engine/simd_blocks.h"

namespace tagfeger {
namespace {

using simd::Avx2Blocks;
using simd::kBlock;
using simd::ScalarBlocks;
using simd::Sse2Blocks;

constexpr std::uint8_t kLineFeed = '\n';

// Only counts: where the last line feed stands is looked for afterwards, from the end, where it
// usually lies close by; a branch per block to note it would be mispredicted on every line.
template <class Blocks>
std::size_t Count(const std::uint8_t* text, std::size_t size) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (; start + 2 * kBlock <= size; start += 2 * kBlock) {
    count +=
        static_cast<std::size_t>(std::popcount(simd::Match64<Blocks>(text + start, kLineFeed)));
  }
  return count + static_cast<std::size_t>(
                     std::popcount(simd::MatchFirst64(text + start, size - start, kLineFeed)));
}

TAGFEGER_BLOCK_SCAN_AVX2 std::size_t CountAvx2(const std::uint8_t* text, std::size_t size) {
  return Count<Avx2Blocks>(text, size);
}

}  // namespace

LineFeeds CountLineFeeds(std::string_view text, SimdLevel level) {
  const auto count = simd::ForLevel(level, Count<ScalarBlocks>, Count<Sse2Blocks>, CountAvx2);
  LineFeeds feeds;
  feeds.count = count(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (feeds.count > 0) feeds.last = text.rfind('\n');
  return feeds;
}

}  // namespace tagfeger
