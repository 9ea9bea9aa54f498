// The run's texts made fit for one file, and the file transformed with them.
#include "run/transform_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "engine/file_encoding.h"
#include "engine/line_ending.h"
#include "engine/regex_replace.h"
#include "engine/span_compose.h"
#include "run/run_messages.h"

namespace tagfeger {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The texts of one file: the window's texts in the file's encoding, or the raw bytes given.
// A text the encoding has no bytes for is left out (nothing): a search text or proximity term
// that cannot be written in the file cannot occur in it either.
struct FileTexts {
  std::optional<std::string> search, replacement, nearTerm;
};

FileTexts TextsForFile(const ReplaceRunOptions& options, const RunTexts& typed,
                       TextEncoding encoding) {
  if (options.rawTexts) {
    return {options.rawTexts->search, options.rawTexts->replacement, options.rawTexts->nearTerm};
  }
  return {EncodeText(typed.search, encoding), EncodeText(typed.replacement, encoding),
          EncodeText(typed.nearTerm, encoding)};
}

FileStatus NotRepresentable(TextEncoding encoding, const std::string& path) {
  FileStatus status = FileStatus::Failure(EILSEQ, path);
  status.description = std::string(messages::kNotRepresentableBefore) +
                       std::string(EncodingName(encoding)) +
                       std::string(messages::kNotRepresentableAfter);
  return status;
}

// Why a file is no text for the run, or empty: a UTF-16 byte order mark (its text would never
// match), or a NUL byte in the first 8 KiB (a picture with an .html name), the rule git and
// grep use.
std::string_view PassedOverReason(std::string_view content, const ReplaceRunOptions& options) {
  constexpr std::size_t kBinaryProbe = 8192;
  if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF")) {
    return messages::kUtf16File;
  }
  if (!options.editBinaryFiles &&
      content.substr(0, kBinaryProbe).find('\0') != std::string_view::npos) {
    return messages::kBinaryFile;
  }
  return {};
}

// Transforms `content` with the run's texts as a pattern, its replacement and a proximity
// pattern, each in the file's encoding; the pattern is compiled once per encoding in `patterns`.
FileStatus TransformWithPattern(const std::string& path, std::string_view content,
                                const RunTexts& texts, const FileSettings& settings,
                                const ReplaceRunOptions& options, const Comparison& comparison,
                                PatternCache& patterns, ByteOutput out, std::size_t& replacements) {
  const PatternSettings compile{comparison.ignoreCase, comparison.encoding, !options.rawTexts};
  PatternError error;
  const std::shared_ptr<const RegexPattern> search = patterns.Get(texts.search, compile, error);
  std::shared_ptr<const RegexPattern> nearTerm;
  if (search && settings.radius > 0 && !texts.nearTerm.empty()) {
    nearTerm = patterns.Get(texts.nearTerm, compile, error);
  }
  // The run's checks compiled the same texts; only a proximity term changed during the run
  // can fail here.
  if (!search || (settings.radius > 0 && !texts.nearTerm.empty() && !nearTerm)) {
    return PatternGaveUpStatus(PatternFailure::Other, path);
  }
  // The replacement's text in the file's encoding; one the file cannot hold fails the file
  // only where it would be written.
  std::optional<std::string> replacementText =
      options.rawTexts ? std::optional<std::string>(texts.replacement)
                       : EncodeText(texts.replacement, comparison.encoding);
  const bool representable = replacementText.has_value();
  const std::optional<ReplacementTemplate> replacement =
      ReplacementTemplate::Parse(representable ? *replacementText : std::string(), *search, error);
  if (!replacement) return PatternGaveUpStatus(PatternFailure::Other, path);
  const PatternJob job{*search,         *replacement,   settings.mode,        comparison,
                       settings.radius, nearTerm.get(), options.patternLimits};
  const PatternOutcome outcome = ReplacePatternInto(content, job, std::move(out));
  if (outcome.failure != PatternFailure::None) return PatternGaveUpStatus(outcome.failure, path);
  replacements = outcome.replacements;
  if (replacements > 0 && !representable) return NotRepresentable(comparison.encoding, path);
  return FileStatus::Success();
}

// Where a transformation writes: the caller's buffer, or nowhere, for a find that keeps only
// the replacements' places. With a threshold of 0 every piece goes straight to the flush that
// drops it, so nothing is copied.
ByteOutput OutputFor(std::string& result, std::vector<ReplacedSpan>* spans, bool discard) {
  ByteOutput out{result};
  out.spans = spans;
  if (discard) {
    out.flush = [](std::string_view) {};
    out.flushThreshold = 0;
  }
  return out;
}

// What a file's passes read of the file as it was: its encoding and its line style, each found
// once and only when a pass needs it. Every pair of a list reads them from the original, so
// that a text an earlier pair wrote cannot change how a later one is matched.
class FileTraits {
 public:
  explicit FileTraits(std::string_view content) : content_(content) {}
  TextEncoding Encoding() {
    if (!encoding_) encoding_ = DetectEncoding(content_);
    return *encoding_;
  }
  LineEnding Ending() {
    if (!ending_) ending_ = DetectLineEnding(content_);
    return *ending_;
  }

 private:
  std::string_view content_;
  std::optional<TextEncoding> encoding_;
  std::optional<LineEnding> ending_;
};

// One search over `content` (the file, or what earlier pairs made of it) with `search` and
// `replacement` as typed; `patterns` is set when the search is a pattern.
FileStatus TransformPass(const std::string& path, std::string_view content,
                         const std::string& search, const std::string& replacement,
                         const FileSettings& settings, bool ignoreCase,
                         const ReplaceRunOptions& options, PatternCache* patterns,
                         FileTraits& traits, ByteOutput out, std::size_t& replacements) {
  RunTexts now{search, replacement, settings.nearTerm, {}};
  // Typed line breaks are text like the letters around them: they take the file's own style,
  // as the letters take its encoding. Raw bytes stay as given.
  if (!options.rawTexts &&
      (HasLineBreak(now.search) || HasLineBreak(now.replacement) || HasLineBreak(now.nearTerm))) {
    const LineEnding ending = traits.Ending();
    for (std::string* text : {&now.search, &now.replacement, &now.nearTerm}) {
      *text = WithLineEnding(*text, ending);
    }
  }
  // Exact matching of ASCII texts, or of raw bytes, is the same in every encoding; the letters
  // around a whole word are read in the file's encoding.
  const bool encodingMatters =
      ignoreCase || settings.wholeWords || patterns != nullptr ||
      (!options.rawTexts &&
       !(IsAscii(now.search) && IsAscii(now.replacement) && IsAscii(now.nearTerm)));
  const TextEncoding encoding = encodingMatters ? traits.Encoding() : TextEncoding::Utf8;
  const Comparison comparison{ignoreCase, encoding, settings.wholeWords, settings.keepCase};
  if (patterns != nullptr) {
    const RunTexts& texts = options.rawTexts ? RunTexts{options.rawTexts->search,
                                                        options.rawTexts->replacement,
                                                        options.rawTexts->nearTerm,
                                                        {}}
                                             : now;
    return TransformWithPattern(path, content, texts, settings, options, comparison, *patterns,
                                std::move(out), replacements);
  }
  const FileTexts texts = TextsForFile(options, now, encoding);
  if (!texts.search || !texts.nearTerm) return FileStatus::Success();
  // A replacement the file cannot hold fails the file only where it would be written.
  const std::string_view replacementBytes =
      texts.replacement ? std::string_view(*texts.replacement) : std::string_view();
  if (settings.mode == ReplaceMode::ModeText || settings.mode == ReplaceMode::ModeHtml ||
      settings.mode == ReplaceMode::ModeVisible) {
    replacements = ReplaceTagsOrTextInto(content, *texts.search, replacementBytes, settings.mode,
                                         comparison, out);
  } else if (settings.mode == ReplaceMode::ModeTextHtml) {
    replacements = ReplaceNearInto(content, *texts.search, replacementBytes, comparison,
                                   settings.radius, *texts.nearTerm, out);
  }
  if (replacements > 0 && !texts.replacement) return NotRepresentable(encoding, path);
  return FileStatus::Success();
}

// The pairs of a list, each applied to what the ones before it made; `result` gets the last
// document, `spans` (when set) the replacements that take the file to it, `perPair` each
// pair's count.
FileStatus TransformPairs(const std::string& path, std::string_view content,
                          const std::vector<ReplacePair>& pairs, const FileSettings& settings,
                          bool ignoreCase, const ReplaceRunOptions& options, PatternCache* patterns,
                          FileTraits& traits, std::string& result, std::vector<ReplacedSpan>* spans,
                          std::vector<std::size_t>* perPair, std::size_t& replacements) {
  // Two buffers take turns: a pass reads the one the last change wrote and writes the other.
  std::string other;
  std::string* buffers[] = {&result, &other};
  std::size_t next = 0;
  std::string_view current = content;
  std::vector<ReplacedSpan> passSpans;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const ReplacePair& pair = pairs[k];
    std::string& target = *buffers[next];
    target.clear();
    passSpans.clear();
    ByteOutput out = OutputFor(target, spans != nullptr ? &passSpans : nullptr, false);
    std::size_t made = 0;
    if (FileStatus status =
            TransformPass(path, current, pair.search, pair.replacement, settings, ignoreCase,
                          options, pair.pattern ? patterns : nullptr, traits, out, made);
        !status.Ok()) {
      result.clear();
      return status;
    }
    if (perPair != nullptr) (*perPair)[k] = made;
    if (made == 0) continue;
    replacements += made;
    if (spans != nullptr) *spans = ComposeReplacements(*spans, passSpans);
    current = target;
    next ^= 1U;
  }
  // The last change may stand in the other buffer; nothing changed leaves the file's bytes.
  if (current.data() == other.data()) {
    result.swap(other);
  } else if (current.data() == content.data()) {
    result.assign(content);
  }
  return FileStatus::Success();
}

// The transformation of TransformFile, writing to `result` or, with `discard`, nowhere.
FileStatus Transform(const std::string& path, std::string_view content, const RunTexts& typed,
                     const FileSettings& settings, bool ignoreCase,
                     const ReplaceRunOptions& options, PatternCache* patterns, std::string& result,
                     bool discard, std::vector<ReplacedSpan>* spans, std::string_view& passedOver,
                     std::size_t& replacements, std::vector<std::size_t>* perPair) {
  replacements = 0;
  if (spans != nullptr) spans->clear();
  if (perPair != nullptr) perPair->assign(std::max<std::size_t>(typed.pairs.size(), 1), 0);
  passedOver = PassedOverReason(content, options);
  if (!passedOver.empty()) return FileStatus::Success();
  FileTraits traits(content);
  if (!typed.pairs.empty()) {
    return TransformPairs(path, content, typed.pairs, settings, ignoreCase, options, patterns,
                          traits, result, spans, perPair, replacements);
  }
  if (FileStatus status =
          TransformPass(path, content, typed.search, typed.replacement, settings, ignoreCase,
                        options, patterns, traits, OutputFor(result, spans, discard), replacements);
      !status.Ok()) {
    result.clear();
    return status;
  }
  if (perPair != nullptr) (*perPair)[0] = replacements;
  return FileStatus::Success();
}

}  // namespace

FileStatus TransformFile(const std::string& path, std::string_view content, const RunTexts& typed,
                         const FileSettings& settings, bool ignoreCase,
                         const ReplaceRunOptions& options, PatternCache* patterns,
                         std::string& result, bool& changed, std::string_view& passedOver,
                         std::int64_t& replacementsMade, std::vector<ReplacedSpan>* spans,
                         std::vector<std::size_t>* perPair) {
  changed = false;
  replacementsMade = 0;
  std::size_t replacements = 0;
  FileStatus status = Transform(path, content, typed, settings, ignoreCase, options, patterns,
                                result, false, spans, passedOver, replacements, perPair);
  if (!status.Ok() || !passedOver.empty()) return status;
  // Replacing found text by the same text leaves the file as it was: it is not rewritten.
  changed = replacements > 0 && result != content;
  replacementsMade = static_cast<std::int64_t>(replacements);
  return FileStatus::Success();
}

FileStatus FindInFile(const std::string& path, std::string_view content, const RunTexts& typed,
                      const FileSettings& settings, bool ignoreCase,
                      const ReplaceRunOptions& options, PatternCache* patterns,
                      std::vector<ReplacedSpan>& spans, std::string_view& passedOver) {
  std::string nothing;
  std::size_t replacements = 0;
  if (typed.pairs.empty()) {
    return Transform(path, content, typed, settings, ignoreCase, options, patterns, nothing, true,
                     &spans, passedOver, replacements, nullptr);
  }
  // A list finds each of its search texts in the file as it is, each occurrence given back
  // as it stands, and their places in document order.
  spans.clear();
  passedOver = PassedOverReason(content, options);
  if (!passedOver.empty()) return FileStatus::Success();
  FileTraits traits(content);
  for (const ReplacePair& pair : typed.pairs) {
    // Each pass appends its places to the list.
    std::size_t made = 0;
    if (FileStatus status =
            TransformPass(path, content, pair.search, pair.pattern ? "$0" : pair.search, settings,
                          ignoreCase, options, pair.pattern ? patterns : nullptr, traits,
                          OutputFor(nothing, &spans, true), made);
        !status.Ok()) {
      spans.clear();
      return status;
    }
  }
  std::stable_sort(spans.begin(), spans.end(), [](const ReplacedSpan& a, const ReplacedSpan& b) {
    return a.oldOffset < b.oldOffset;
  });
  return FileStatus::Success();
}

}  // namespace tagfeger
