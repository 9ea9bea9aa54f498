// What a dry run would change, kept small per file, and one file's changes rebuilt for display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replace.h"
#include "run/batch_run.h"
#include "run/file_replace.h"

namespace tagfeger {

// One file a dry run would change. It keeps the replacements and their new bytes, never the
// file's content: memory grows with the number of changes, not with the size of the files.
struct PreviewEntry {
  std::int64_t position = 0;  // the row in the list
  std::string path;
  std::size_t replacements = 0;
  FileIdentity identity;  // the file as the dry run read it
  std::vector<ReplacedSpan> spans;
  std::string inserted;  // the new bytes of every span, one after the other
};

// Collects the files of a dry run through ReplaceRunOptions::onTransformed, which any thread
// may call; Take hands them over in list order once the run has ended.
class PreviewCollector {
 public:
  // The rows of the list as the dry run reads them, to give each reported path its row.
  explicit PreviewCollector(const RunRows& rows);

  void Add(const std::string& path, const TransformedFile& file);
  [[nodiscard]] std::vector<PreviewEntry> Take();

 private:
  std::vector<std::string> paths_;  // position 1 first
  std::mutex mutex_;
  std::vector<PreviewEntry> entries_;
};

// One file's changes as they stand to be shown: the content read now and what the run would
// make of it.
struct PreviewContent {
  std::string before, after;
  std::vector<ReplacedSpan> spans;
};

// Reads the entry's file again and rebuilds its new content from the recorded replacements.
// Fails (kind ChangedMeanwhile) when the file is no longer the one the dry run read, or with the
// read's own failure; `content` is then unspecified.
[[nodiscard]] FileStatus LoadPreviewContent(FileOperations& files, const PreviewEntry& entry,
                                            PreviewContent& content);

}  // namespace tagfeger
