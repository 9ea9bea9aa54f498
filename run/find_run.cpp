// The find: rows from first to last, read and searched ahead, occurrences told to a sink.
#include "run/find_run.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

#include "engine/line_count.h"
#include "run/find_messages.h"
#include "run/pattern_texts.h"
#include "run/read_ahead.h"
#include "run/run_messages.h"
#include "run/transform_file.h"

namespace tagfeger {
namespace {

// How far each reading thread may run ahead of the reports: as far as the replace run reads
// ahead; more only adds fresh memory for each thread to touch.
constexpr std::size_t kReadAheadFiles = 16;
constexpr std::size_t kReadAheadBytes = std::size_t{32} << 20;
// Reading is most of a find's work, and the reports little: up to this many threads read and
// search, each every n-th row, so that every core of a small machine reads.
constexpr unsigned kMostReaders = 4;

std::size_t ReaderCount(std::size_t rows) {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::max<std::size_t>(1,
                               std::min<std::size_t>({cores == 0 ? 1 : cores, kMostReaders, rows}));
}

class FindRun {
 public:
  FindRun(const FindContext& context, const FindRunOptions& options)
      : context_(context), options_(options) {}

  FindRunResult Run();

 private:
  bool Check(const RunSettings& atStart);
  void Prepare(PreparedFile& prepared);
  void Report(PreparedFile& prepared);

  const FindContext& context_;
  const FindRunOptions& options_;
  // Fixed at the start; read by the reading threads, never changed after they start.
  RunTexts texts_;
  FileSettings settings_;
  bool ignoreCase_ = true;
  ReplaceRunOptions transform_;
  std::unique_ptr<PatternCache> patterns_;
  FindRunResult result_;
  // Each row's occurrences by its position: filled by the thread that reads the row before it
  // hands the row over, read and emptied by the find's thread after it has taken it.
  std::vector<std::vector<FoundOccurrence>> located_;
};

bool FindRun::Check(const RunSettings& atStart) {
  const std::string& search = options_.rawTexts ? options_.rawTexts->search : atStart.searchText;
  std::string problem;
  std::string_view message;
  if (context_.rows.RowCount() == 0) {
    message = messages::kNoFilesListed;
  } else if (!atStart.pairs.empty()) {
    // A list finds its search texts; the replacements play no part.
    std::vector<ReplacePair> searches = atStart.pairs;
    for (ReplacePair& pair : searches) pair.replacement = pair.pattern ? "$0" : pair.search;
    problem = PairsProblem(searches, atStart.mode == ReplaceMode::ModeText,
                           settings_.radius > 0 ? &settings_.nearTerm : nullptr, !atStart.sameCase);
    message = problem;
  } else if (search.empty()) {
    message = messages::kNoSearchText;
  } else if (atStart.mode == ReplaceMode::ModeText &&
             search.find_first_of("<>") != std::string::npos) {
    message = messages::kAngleBracketsInTextMode;
  } else if (atStart.pattern) {
    const std::string nearTerm =
        options_.rawTexts ? options_.rawTexts->nearTerm : settings_.nearTerm;
    problem = PatternProblem({search, "$0", settings_.radius > 0 ? &nearTerm : nullptr,
                              !atStart.sameCase, !options_.rawTexts});
    message = problem;
  }
  if (message.empty()) return true;
  (void)context_.prompter.ShowMessageBox(message, messages::kProductName, ButtonSet::Ok,
                                         MessageIcon::Critical);
  return false;
}

// On a reading thread: reads and searches one file and places its occurrences while its bytes
// are still in that core's cache. Only a file with occurrences keeps its content, for the sink
// to show their lines.
void FindRun::Prepare(PreparedFile& prepared) {
  // The occurrences' places, reused by each reading thread from file to file.
  thread_local std::vector<ReplacedSpan> spans;
  // And the content: most files have no occurrence, and a buffer kept from the last one costs
  // no allocation nor fresh pages for the next.
  thread_local std::string content;
  prepared.status = context_.files.ReadToSearch(prepared.path, content, prepared.file.info);
  if (prepared.status.Ok()) {
    prepared.status = FindInFile(prepared.path, content, texts_, settings_, ignoreCase_, transform_,
                                 patterns_.get(), spans, prepared.passedOver);
  }
  if (!prepared.status.Ok() || spans.empty()) return;
  LocateOccurrences(content, spans, located_[static_cast<std::size_t>(prepared.position)]);
  prepared.content = std::move(content);
  content = std::string();
}

void FindRun::Report(PreparedFile& prepared) {
  if (!prepared.status.Ok()) {
    ++result_.failed;
    context_.sink.FileFailed(prepared.path, prepared.status);
    return;
  }
  if (!prepared.passedOver.empty()) {
    ++result_.passedOver;
    context_.sink.FilePassedOver(prepared.path, prepared.passedOver);
    return;
  }
  ++result_.searched;
  std::vector<FoundOccurrence> occurrences =
      std::move(located_[static_cast<std::size_t>(prepared.position)]);
  if (occurrences.empty()) {
    context_.sink.FileWithoutOccurrences(prepared.path);
    return;
  }
  ++result_.filesWithOccurrences;
  result_.occurrences += static_cast<std::int64_t>(occurrences.size());
  context_.sink.FileFound(prepared.path, prepared.content, occurrences);
}

FindRunResult FindRun::Run() {
  const auto start = std::chrono::steady_clock::now();
  const RunSettings atStart = context_.settings.CurrentRunSettings();
  settings_ = FileSettings::From(atStart);
  // A find writes no replacement, so the case one would take plays no part.
  settings_.keepCase = false;
  if (!Check(atStart)) return result_;
  result_.started = true;
  ignoreCase_ = !atStart.sameCase;
  if (atStart.UsesPatterns()) patterns_ = std::make_unique<PatternCache>();
  // Each occurrence is "replaced" by itself, so that the document as changed so far, which the
  // proximity condition reads, stays the document as it is. With case ignored a fixed text
  // stands in for the occurrence; the two differ only in letter case.
  texts_ = {atStart.searchText, atStart.pattern ? "$0" : atStart.searchText, {}, atStart.pairs};
  if (options_.rawTexts) {
    transform_.rawTexts = options_.rawTexts;
    transform_.rawTexts->replacement = atStart.pattern ? "$0" : options_.rawTexts->search;
  }
  transform_.editBinaryFiles = options_.searchBinaryFiles;
  transform_.patternLimits = options_.patternLimits;

  RunObserver& observer = context_.observer;
  std::vector<PlannedRow> plan;
  for (std::int64_t i = 1; i <= context_.rows.RowCount(); ++i) {
    if (context_.rows.RowChecked(i)) plan.push_back(PlannedRow{i, context_.rows.RowPath(i)});
  }
  const auto planned = static_cast<std::int64_t>(plan.size());
  observer.SetProgressRange(0, planned);
  observer.SetProgressValue(0);
  observer.SetPanelText(kMessagePanel, messages::kFindRunning);
  located_.resize(static_cast<std::size_t>(context_.rows.RowCount()) + 1);
  // Reader r reads rows r, r + n, r + 2n, ... of the plan; each takes its rows in its plan's
  // order, as ReadAhead wants.
  const std::size_t readerCount = ReaderCount(plan.size());
  std::vector<std::unique_ptr<ReadAhead>> readers;
  for (std::size_t r = 0; r < readerCount; ++r) {
    std::vector<PlannedRow> share;
    for (std::size_t i = r; i < plan.size(); i += readerCount) share.push_back(plan[i]);
    readers.push_back(std::make_unique<ReadAhead>(
        std::move(share), [this](PreparedFile& prepared) { Prepare(prepared); }, kReadAheadFiles,
        kReadAheadBytes / readerCount));
  }
  for (std::int64_t done = 0; done < planned; ++done) {
    const PlannedRow& row = plan[static_cast<std::size_t>(done)];
    ReadAhead& reader = *readers[static_cast<std::size_t>(done) % readerCount];
    std::optional<PreparedFile> prepared = reader.Take(row.position, row.path);
    if (!prepared) {
      // Only when the rows changed under the find, which the caller prevents: done here.
      prepared.emplace();
      prepared->position = row.position;
      prepared->path = row.path;
      Prepare(*prepared);
    }
    Report(*prepared);
    observer.SetProgressValue(done + 1);
    observer.YieldToEvents();
    if (done + 1 < planned && options_.shouldStop && options_.shouldStop()) {
      result_.stopped = true;
      break;
    }
  }
  readers.clear();  // what was read ahead of a stop is dropped
  observer.SetProgressValue(0);
  result_.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  observer.SetPanelText(kMessagePanel, FindStatusText(result_));
  return result_;
}

}  // namespace

FindRunResult RunFind(const FindContext& context, const FindRunOptions& options) {
  return FindRun(context, options).Run();
}

std::string FindStatusText(const FindRunResult& result) {
  std::string text(result.stopped ? messages::kFindStoppedBefore : messages::kFindFinishedBefore);
  text.append(std::to_string(result.occurrences))
      .append(result.occurrences == 1 ? messages::kFindOccurrence : messages::kFindOccurrences)
      .append(messages::kFindIn)
      .append(std::to_string(result.filesWithOccurrences))
      .append(result.filesWithOccurrences == 1 ? messages::kFindFile : messages::kFindFiles);
  if (result.failed > 0) {
    text.append(messages::kFindFailedBefore)
        .append(std::to_string(result.failed))
        .append(messages::kFindFailedAfter);
  }
  return text + ".";
}

void LocateOccurrences(std::string_view content, std::span<const ReplacedSpan> spans,
                       std::vector<FoundOccurrence>& out) {
  out.clear();
  out.reserve(spans.size());
  const SimdLevel level = ActiveSimdLevel();
  std::int64_t line = 1;
  std::size_t lineStart = 0;
  std::size_t counted = 0;  // line feeds before this offset are in `line`
  for (const ReplacedSpan& span : spans) {
    const std::size_t offset = span.oldOffset;
    if (offset > counted) {
      const LineFeeds feeds = CountLineFeeds(content.substr(counted, offset - counted), level);
      if (feeds.count > 0) {
        line += static_cast<std::int64_t>(feeds.count);
        lineStart = counted + feeds.last + 1;
      }
      counted = offset;
    }
    out.push_back(FoundOccurrence{offset, span.oldLength, line,
                                  static_cast<std::int64_t>(offset - lineStart) + 1});
  }
}

std::string_view LineOf(std::string_view content, const FoundOccurrence& occurrence) {
  const std::size_t start = occurrence.offset - static_cast<std::size_t>(occurrence.column - 1);
  std::size_t end = content.find('\n', occurrence.offset);
  if (end == std::string_view::npos) return content.substr(start);
  if (end > start && content[end - 1] == '\r') --end;
  return content.substr(start, end - start);
}

}  // namespace tagfeger
