// Composing two passes' replacements in one sweep over the middle document.
#include "engine/span_compose.h"

#include <algorithm>
#include <cstdint>

namespace tagfeger {

std::vector<ReplacedSpan> ComposeReplacements(const std::vector<ReplacedSpan>& first,
                                              const std::vector<ReplacedSpan>& second) {
  std::vector<ReplacedSpan> composed;
  composed.reserve(std::max(first.size(), second.size()));
  // Both lists are read in the middle document's coordinates: `first` by its new bytes,
  // `second` by its old. The shifts are those of the spans consumed so far: middle minus
  // original, and final minus middle.
  std::size_t i = 0, j = 0;
  std::int64_t shiftFirst = 0, shiftSecond = 0;
  const auto firstStart = [&] { return first[i].newOffset; };
  const auto secondStart = [&] { return second[j].oldOffset; };
  while (i < first.size() || j < second.size()) {
    const bool startsWithFirst =
        j == second.size() || (i < first.size() && firstStart() <= secondStart());
    const std::size_t low = startsWithFirst ? firstStart() : secondStart();
    std::size_t high = low;
    const auto oldStart = static_cast<std::size_t>(static_cast<std::int64_t>(low) - shiftFirst);
    const auto newStart = static_cast<std::size_t>(static_cast<std::int64_t>(low) + shiftSecond);
    // A span joins the group when it overlaps it or when either is empty and they touch.
    const auto joins = [&](std::size_t start, std::size_t length) {
      return start < high || (start == high && (length == 0 || high == low));
    };
    for (bool grew = true; grew;) {
      grew = false;
      if (i < first.size() && joins(firstStart(), first[i].newLength)) {
        const ReplacedSpan& span = first[i++];
        high = std::max(high, span.newOffset + span.newLength);
        shiftFirst +=
            static_cast<std::int64_t>(span.newLength) - static_cast<std::int64_t>(span.oldLength);
        grew = true;
      }
      if (j < second.size() && joins(secondStart(), second[j].oldLength)) {
        const ReplacedSpan& span = second[j++];
        high = std::max(high, span.oldOffset + span.oldLength);
        shiftSecond +=
            static_cast<std::int64_t>(span.newLength) - static_cast<std::int64_t>(span.oldLength);
        grew = true;
      }
    }
    const auto oldEnd = static_cast<std::size_t>(static_cast<std::int64_t>(high) - shiftFirst);
    const auto newEnd = static_cast<std::size_t>(static_cast<std::int64_t>(high) + shiftSecond);
    composed.push_back({oldStart, oldEnd - oldStart, newStart, newEnd - newStart});
  }
  return composed;
}

}  // namespace tagfeger
