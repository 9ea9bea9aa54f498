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

// The transformation of TransformFile, writing to `result` or, with `discard`, nowhere.
FileStatus Transform(const std::string& path, std::string_view content, const RunTexts& typed,
                     const FileSettings& settings, bool ignoreCase,
                     const ReplaceRunOptions& options, PatternCache* patterns, std::string& result,
                     bool discard, std::vector<ReplacedSpan>* spans, std::string_view& passedOver,
                     std::size_t& replacements) {
  replacements = 0;
  if (spans != nullptr) spans->clear();
  passedOver = PassedOverReason(content, options);
  if (!passedOver.empty()) return FileStatus::Success();
  RunTexts now{typed.search, typed.replacement, settings.nearTerm};
  // Typed line breaks are text like the letters around them: they take the file's own style,
  // as the letters take its encoding. Raw bytes stay as given.
  if (!options.rawTexts &&
      (HasLineBreak(now.search) || HasLineBreak(now.replacement) || HasLineBreak(now.nearTerm))) {
    const LineEnding ending = DetectLineEnding(content);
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
  const TextEncoding encoding = encodingMatters ? DetectEncoding(content) : TextEncoding::Utf8;
  const Comparison comparison{ignoreCase, encoding, settings.wholeWords};
  ByteOutput out = OutputFor(result, spans, discard);
  if (patterns != nullptr) {
    const RunTexts& texts = options.rawTexts
                                ? RunTexts{options.rawTexts->search, options.rawTexts->replacement,
                                           options.rawTexts->nearTerm}
                                : now;
    if (FileStatus status = TransformWithPattern(path, content, texts, settings, options,
                                                 comparison, *patterns, out, replacements);
        !status.Ok()) {
      result.clear();
      return status;
    }
    return FileStatus::Success();
  }
  const FileTexts texts = TextsForFile(options, now, encoding);
  if (!texts.search || !texts.nearTerm) return FileStatus::Success();
  // A replacement the file cannot hold fails the file only where it would be written.
  const std::string_view replacement =
      texts.replacement ? std::string_view(*texts.replacement) : std::string_view();
  if (settings.mode == ReplaceMode::ModeText || settings.mode == ReplaceMode::ModeHtml ||
      settings.mode == ReplaceMode::ModeVisible) {
    replacements =
        ReplaceTagsOrTextInto(content, *texts.search, replacement, settings.mode, comparison, out);
  } else if (settings.mode == ReplaceMode::ModeTextHtml) {
    replacements = ReplaceNearInto(content, *texts.search, replacement, comparison, settings.radius,
                                   *texts.nearTerm, out);
  }
  if (replacements > 0 && !texts.replacement) return NotRepresentable(encoding, path);
  return FileStatus::Success();
}

}  // namespace

FileStatus TransformFile(const std::string& path, std::string_view content, const RunTexts& typed,
                         const FileSettings& settings, bool ignoreCase,
                         const ReplaceRunOptions& options, PatternCache* patterns,
                         std::string& result, bool& changed, std::string_view& passedOver,
                         std::int64_t& replacementsMade, std::vector<ReplacedSpan>* spans) {
  changed = false;
  replacementsMade = 0;
  std::size_t replacements = 0;
  FileStatus status = Transform(path, content, typed, settings, ignoreCase, options, patterns,
                                result, false, spans, passedOver, replacements);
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
  return Transform(path, content, typed, settings, ignoreCase, options, patterns, nothing, true,
                   &spans, passedOver, replacements);
}

}  // namespace tagfeger
