// The files of a dry run for the preview, and one file's changes rebuilt from a fresh read.
#include "run/change_preview.h"

#include <algorithm>
#include <utility>

#include "run/run_messages.h"

namespace tagfeger {

// PreviewCollector gathers the files a dry run would change: Add, which any thread may call,
// stores each file's spans and their new bytes under the mutex. Take, called once the run has
// ended, empties the collection and orders the entries by list row, using the paths captured at
// construction. LoadPreviewContent later rereads one entry's file, refuses it when its identity
// differs from the dry run's read, and splices the stored bytes back into the fresh content.
PreviewCollector::PreviewCollector(const RunRows& rows) {
  paths_.reserve(static_cast<std::size_t>(rows.RowCount()));
  // Rows are 1-based, so paths_[0] is row 1 and Take stores index + 1 as the position.
  for (std::int64_t i = 1; i <= rows.RowCount(); ++i) paths_.push_back(rows.RowPath(i));
}

void PreviewCollector::Add(const std::string& path, const TransformedFile& file) {
  PreviewEntry entry;
  entry.path = path;
  entry.replacements = file.spans.size();
  entry.identity = file.identity;
  entry.spans.assign(file.spans.begin(), file.spans.end());
  // The new bytes are joined in span order; LoadPreviewContent consumes them in that same order.
  for (const ReplacedSpan& span : file.spans) {
    entry.inserted.append(file.after.substr(span.newOffset, span.newLength));
  }
  const std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::vector<PreviewEntry> PreviewCollector::Take() {
  std::vector<PreviewEntry> entries;
  {
    const std::lock_guard lock(mutex_);
    // The swap leaves the collector empty, so a second Take returns nothing.
    entries.swap(entries_);
  }
  // The run reports from the last row up; a path names one row, as the list holds each file
  // once. Positions are found in one pass over the list.
  std::vector<std::pair<std::string_view, std::int64_t>> byPath;
  byPath.reserve(paths_.size());
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    byPath.emplace_back(paths_[i], static_cast<std::int64_t>(i + 1));
  }
  std::sort(byPath.begin(), byPath.end());
  for (PreviewEntry& entry : entries) {
    const auto found = std::lower_bound(byPath.begin(), byPath.end(),
                                        std::pair<std::string_view, std::int64_t>{entry.path, 0});
    // A path not found in the list keeps position 0 and sorts first.
    if (found != byPath.end() && found->first == entry.path) entry.position = found->second;
  }
  std::sort(entries.begin(), entries.end(),
            [](const PreviewEntry& a, const PreviewEntry& b) { return a.position < b.position; });
  return entries;
}

FileStatus LoadPreviewContent(FileOperations& files, const PreviewEntry& entry,
                              PreviewContent& content) {
  OpenedFile file;
  if (FileStatus status = files.ReadWholeFile(entry.path, content.before, file); !status.Ok()) {
    return status;
  }
  // Identity covers device, inode, size and modification and change times, so any save since the
  // dry run fails here.
  if (!(file.Identity() == entry.identity)) {
    FileStatus status = FileStatus::Failure(0, entry.path);
    status.kind = FileErrorKind::ChangedMeanwhile;
    status.description = std::string(messages::kChangedMeanwhile);
    return status;
  }
  content.spans = entry.spans;
  content.after.clear();
  content.after.reserve(content.before.size() + entry.inserted.size());
  std::size_t copied = 0;
  std::size_t insertedAt = 0;
  // For example, before "abcdef" with a span at old offset 2, length 2, new length 3 and inserted
  // "XYZ" gives after "abXYZef".
  for (const ReplacedSpan& span : entry.spans) {
    content.after.append(content.before, copied, span.oldOffset - copied);
    content.after.append(entry.inserted, insertedAt, span.newLength);
    insertedAt += span.newLength;
    copied = span.oldOffset + span.oldLength;
  }
  content.after.append(content.before, copied);
  return FileStatus::Success();
}

}  // namespace tagfeger
