// Runs the engine over standard input, streaming the result to standard output.
#include "cli/filter_command.h"

#include <utility>

#include "cli/fd_io.h"
#include "engine/regex_replace.h"
#include "engine/replace.h"
#include "run/pattern_texts.h"

namespace tagfeger::cli {
namespace {

CliStatus LoadTerm(const TermArgument& term, std::string_view optionName, std::string& bytes) {
  bytes.clear();
  if (term.text) {
    bytes = *term.text;
  } else if (term.file) {
    if (const IoStatus status = ReadFileBytes(*term.file, bytes); !status.Ok()) {
      return CliStatus::Usage("cannot read " + std::string(optionName) + " '" +
                              Printable(*term.file) + "': " + status.Description());
    }
  }
  return CliStatus::Success();
}

// Hands each full buffer of the engine to the output descriptor. The engine cannot be
// stopped from inside the callback, so after the first failure the rest is discarded and the
// failure is reported once the engine returns.
class StreamingSink {
 public:
  explicit StreamingSink(int fd) : fd_(fd) {}

  void Flush(std::string_view bytes) {
    if (error_.Ok()) error_ = WriteAllToFd(fd_, bytes);
  }

  [[nodiscard]] const IoStatus& Error() const { return error_; }

 private:
  int fd_;
  IoStatus error_;
};

std::size_t Transform(const CliOptions& options, const FilterTerms& terms,
                      std::string_view document, ByteOutput out) {
  const Comparison comparison{.ignoreCase = !options.matchCase,
                              .encoding = options.encoding,
                              .wholeWords = options.wholeWords,
                              .keepCase = options.keepCase};
  if (options.mode == ReplaceMode::ModeTextHtml) {
    return ReplaceNearInto(document, terms.search, terms.replace, comparison, options.radius,
                           terms.near, std::move(out));
  }
  return ReplaceTagsOrTextInto(document, terms.search, terms.replace, options.mode, comparison,
                               std::move(out));
}

std::string_view PatternFailureName(PatternFailure failure) {
  switch (failure) {
    case PatternFailure::MatchLimit:
      return "too many steps in one attempt";
    case PatternFailure::DepthLimit:
      return "nested too deep";
    case PatternFailure::FileBudget:
      return "took too long";
    case PatternFailure::None:
    case PatternFailure::Other:
      break;
  }
  return "an error of PCRE2";
}

// The pattern run of the filter: the terms' bytes as they are, read in --encoding. The result
// streams out as the fixed texts' does; a pattern that gives up part-way ends it there, with
// its reason and exit status 1, as sed ends on an error (the file mode keeps files whole).
CliStatus RunPatternFilter(const CliOptions& options, const FilterTerms& terms,
                           std::string_view document, int outputFd) {
  const PatternSettings settings{!options.matchCase, options.encoding, false};
  PatternError error;
  const std::unique_ptr<RegexPattern> search = RegexPattern::Compile(terms.search, settings, error);
  std::unique_ptr<RegexPattern> nearTerm;
  if (search && options.radius > 0 && !terms.near.empty()) {
    nearTerm = RegexPattern::Compile(terms.near, settings, error);
  }
  const std::optional<ReplacementTemplate> replacement =
      search ? ReplacementTemplate::Parse(terms.replace, *search, error) : std::nullopt;
  if (!replacement || (options.radius > 0 && !terms.near.empty() && !nearTerm)) {
    return CliStatus::Usage(
        PatternProblem({terms.search, terms.replace, options.radius > 0 ? &terms.near : nullptr,
                        !options.matchCase, false}));
  }
  const Comparison comparison{.ignoreCase = !options.matchCase,
                              .encoding = options.encoding,
                              .wholeWords = options.wholeWords,
                              .keepCase = options.keepCase};
  const PatternJob job{*search,        *replacement,   options.mode,   comparison,
                       options.radius, nearTerm.get(), PatternLimits{}};
  StreamingSink sink(outputFd);
  std::string buffer;
  const PatternOutcome outcome = ReplacePatternInto(
      document, job, ByteOutput{.buffer = buffer, .flush = [&sink](std::string_view bytes) {
                                  sink.Flush(bytes);
                                }});
  if (outcome.failure != PatternFailure::None) {
    return CliStatus::Io("the pattern gave up on standard input (" +
                         std::string(PatternFailureName(outcome.failure)) +
                         "); the output ends before the document does");
  }
  if (!buffer.empty()) sink.Flush(buffer);
  if (!sink.Error().Ok()) return StandardOutputFailure(sink.Error());
  return CliStatus::Success();
}

}  // namespace

CliStatus LoadFilterTerms(const CliOptions& options, FilterTerms& terms) {
  if (CliStatus status = LoadTerm(options.search, "--search-file", terms.search); !status.Ok()) {
    return status;
  }
  if (terms.search.empty()) {
    return CliStatus::Usage(options.search.file ? "the search file '" +
                                                      Printable(*options.search.file) + "' is empty"
                                                : std::string("the search text is empty"));
  }
  if (CliStatus status = LoadTerm(options.replace, "--replace-file", terms.replace); !status.Ok()) {
    return status;
  }
  return LoadTerm(options.near, "--near-file", terms.near);
}

CliStatus RunFilter(const CliOptions& options, int inputFd, int outputFd) {
  FilterTerms terms;
  if (CliStatus status = LoadFilterTerms(options, terms); !status.Ok()) return status;
  // The file mode's run refuses them too: between tags, a tag's brackets cannot be found or made.
  if (options.mode == ReplaceMode::ModeText &&
      (terms.search.find_first_of("<>") != std::string::npos ||
       terms.replace.find_first_of("<>") != std::string::npos)) {
    return CliStatus::Usage("'<' and '>' cannot be searched for or put in with --mode text");
  }

  std::string document;
  if (const IoStatus status = ReadAllFromFd(inputFd, document); !status.Ok()) {
    return CliStatus::Io("cannot read standard input: " + status.Description());
  }
  if (options.regex) return RunPatternFilter(options, terms, document, outputFd);

  StreamingSink sink(outputFd);
  std::string buffer;
  Transform(options, terms, document,
            ByteOutput{.buffer = buffer,
                       .flush = [&sink](std::string_view bytes) { sink.Flush(bytes); }});
  // The engine flushes at the end; anything left over is written here all the same.
  if (!buffer.empty()) sink.Flush(buffer);
  if (!sink.Error().Ok()) return StandardOutputFailure(sink.Error());
  return CliStatus::Success();
}

}  // namespace tagfeger::cli
