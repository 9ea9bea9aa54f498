// A file's content with only the replacements the user kept.
#include "run/change_choice.h"

#include <cassert>

namespace tagfeger {

void ApplyChosenReplacements(std::string_view before, std::string_view after,
                             std::span<const ReplacedSpan> spans,
                             std::span<const std::size_t> leftOut, std::string& out,
                             std::vector<ReplacedSpan>& kept) {
  out.clear();
  kept.clear();
  out.reserve(after.size());
  std::size_t copied = 0;  // bytes of `before` already in `out`
  auto skip = leftOut.begin();
  for (std::size_t i = 0; i < spans.size(); ++i) {
    while (skip != leftOut.end() && *skip < i) ++skip;
    // A replacement left out contributes nothing of its own: its old bytes come along with the
    // unchanged stretch that the next copy takes.
    if (skip != leftOut.end() && *skip == i) continue;
    const ReplacedSpan& span = spans[i];
    assert(span.oldOffset >= copied && span.newOffset + span.newLength <= after.size());
    out.append(before.substr(copied, span.oldOffset - copied));
    kept.push_back({span.oldOffset, span.oldLength, out.size(), span.newLength});
    out.append(after.substr(span.newOffset, span.newLength));
    copied = span.oldOffset + span.oldLength;
  }
  out.append(before.substr(copied));
}

}  // namespace tagfeger
