// Replacement of a pattern's matches within the stretches a mode allows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/regex_pattern.h"
#include "engine/regex_replacement.h"
#include "engine/replace.h"

namespace tagfeger {

// One pattern run over one document.
struct PatternJob {
  const RegexPattern& pattern;
  const ReplacementTemplate& replacement;
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  // wholeWords: the characters just before and after a match, in the whole document, are no
  // word characters; `encoding` reads them and the letters the replacement changes. keepCase:
  // each match's replacement, as expanded, takes the case form of the whole match.
  Comparison comparison;
  // ModeTextHtml only: with radius > 0 a match is replaced only where `nearPattern` matches
  // wholly within the last `radius` bytes before it (in the document as changed so far) or
  // wholly within the first `radius` bytes after it. A null `nearPattern` is found in any
  // non-empty window, as an empty proximity term is.
  std::int32_t radius = 0;
  const RegexPattern* nearPattern = nullptr;
  PatternLimits limits;
};

struct PatternOutcome {
  std::size_t replacements = 0;
  // Not None: the pattern gave up on the document, and what `out` holds is no result.
  PatternFailure failure = PatternFailure::None;
};

// Replaces every match of the job's pattern in the stretches its mode allows: the text segments
// (ModeText), the tag segments (ModeHtml), the visible text (ModeVisible), each split at the
// protected operators as for a fixed text, or the whole document (ModeTextHtml). Each stretch is
// the pattern's whole subject, so a match never crosses its edges. Matches are found from left
// to right and never overlap; after an empty match the next one must not be empty at the same
// place, as in Perl, and no empty match stands between the CR and the LF of a line break; a
// replacement is never searched again. A match that fails the whole-words
// or proximity condition is kept, and the search goes on one character after its start. Writes
// the result to `out` (cleared first) and records each replacement when it asks.
PatternOutcome ReplacePatternInto(std::string_view html, const PatternJob& job, ByteOutput out);

}  // namespace tagfeger
