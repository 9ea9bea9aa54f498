// One file's transformation in a run: the run's texts in the file's encoding and line style,
// replaced as its settings say, by the fixed-text engine or a pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"
#include "run/batch_run.h"
#include "run/pattern_texts.h"
#include "run/run_inputs.h"

namespace tagfeger {

// The search text, replacement and proximity term of a run, UTF-8 as typed, or the list of
// pairs that takes the place of the first two.
struct RunTexts {
  std::string search, replacement, nearTerm;
  std::vector<ReplacePair> pairs{};
};

// What a file's transformation depends on besides its content and the texts fixed at the start:
// read afresh for every file, as the window may change them during a run.
struct FileSettings {
  ReplaceMode mode = ReplaceMode::ModeTextHtml;
  std::int32_t radius = 0;  // 0 unless whole-document mode with the proximity box ticked
  std::string nearTerm;     // empty unless a radius applies
  bool wholeWords = false;
  bool keepCase = false;  // with ignoring case only

  static FileSettings From(const RunSettings& settings) {
    FileSettings result;
    result.mode = settings.mode;
    result.wholeWords = settings.wholeWords;
    result.keepCase = settings.keepCase;
    if (result.mode == ReplaceMode::ModeTextHtml && settings.nearTicked && settings.nearEnabled) {
      result.radius = settings.nearRadius;
    }
    // The proximity term plays a part only in whole-document mode with a radius.
    if (result.radius > 0) result.nearTerm = settings.nearTermText;
    return result;
  }
  // The settings as one text, to tell whether a file read ahead was transformed with the
  // settings that hold when its turn comes.
  [[nodiscard]] std::string Basis() const {
    return std::to_string(ModeNumber(mode)) + (wholeWords ? "w" : "") + (keepCase ? "k\n" : "\n") +
           std::to_string(radius) + '\n' + nearTerm;
  }
};

// Transforms `content` into `result`; `changed` tells whether the file must be rewritten,
// `passedOver` why it is left alone (binary or UTF-16), `replacementsMade` how many occurrences
// were replaced, `spans`, when given, records each replacement (a list's pairs as one: what a
// pair rewrote of an earlier one's text is one replacement), and `perPair`, when given, gets
// each pair's count (one entry without a list). `patterns` is set when the search, or a pair
// of the list, is a pattern: its compiled forms, shared by the run's threads. A list's pairs
// apply in order, each to what the ones before it made, with the same settings. A failure (a text
// the file's encoding cannot hold, a pattern that gave up) leaves `result` unspecified. Touches
// nothing but its arguments, so the read-ahead thread may call it.
FileStatus TransformFile(const std::string& path, std::string_view content, const RunTexts& typed,
                         const FileSettings& settings, bool ignoreCase,
                         const ReplaceRunOptions& options, PatternCache* patterns,
                         std::string& result, bool& changed, std::string_view& passedOver,
                         std::int64_t& replacementsMade, std::vector<ReplacedSpan>* spans = nullptr,
                         std::vector<std::size_t>* perPair = nullptr);

// Finds what TransformFile would replace, without building the new content: `spans` receives
// each replacement's old offset and length, in document order (its new offset and length are
// unspecified), and `passedOver` is set as by TransformFile. The replacement still counts: the
// proximity condition reads the document as changed so far, so a find passes one that gives
// back each occurrence ("$0" for a pattern, the search text itself for a fixed text). A list
// finds each pair's search text in the file as it is, in document order. The same failures as
// TransformFile; touches nothing but its arguments.
FileStatus FindInFile(const std::string& path, std::string_view content, const RunTexts& typed,
                      const FileSettings& settings, bool ignoreCase,
                      const ReplaceRunOptions& options, PatternCache* patterns,
                      std::vector<ReplacedSpan>& spans, std::string_view& passedOver);

}  // namespace tagfeger
