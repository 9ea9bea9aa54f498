// The replacements of two passes over a document as those of one.
#pragma once

#include <vector>

#include "engine/replace.h"

namespace tagfeger {

// `first` took a document A to B and `second` took B to C, each in document order without
// overlaps. Returns the replacements that take A to C: a replacement of `second` that touches
// text a replacement of `first` wrote becomes one with it, so each returned span's old bytes
// are A's and its new bytes C's, and the bytes between the spans are the same in A and C.
std::vector<ReplacedSpan> ComposeReplacements(const std::vector<ReplacedSpan>& first,
                                              const std::vector<ReplacedSpan>& second);

}  // namespace tagfeger
