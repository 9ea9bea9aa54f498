// The real file operations, except that one file's replacement waits until the test lets it go:
// a run held in the middle of that file, so that a test can act while the run goes on.
#pragma once

#include <QSemaphore>
#include <atomic>
#include <string>

#include "run/file_replace.h"

namespace tagfeger {

// Safe for the run's threads and the test's thread at once. The run that reaches the paused
// file (read and transformed, not yet written) waits there until Release; a run that never
// reaches it passes through. Keep it alive longer than the window that runs on it, and release
// it before that window is destroyed, as the window waits for its run.
class PausedFileOperations final : public FileOperations {
 public:
  // The path (as the run reads it) whose replacement waits; set before the run starts.
  void PauseAt(std::string path) { pausedPath_ = std::move(path); }
  // The path whose reading waits instead: a dry run, which replaces nothing, is held there.
  void PauseReadingAt(std::string path) { pausedReadPath_ = std::move(path); }

  // Whether a run waits in the paused file now.
  [[nodiscard]] bool Waiting() const { return waiting_.load(); }
  // Lets the waiting run go on, or the next one that reaches the file pass through.
  void Release() { released_.release(); }

  FileStatus ReadWholeFile(const std::string& path, std::string& content,
                           OpenedFile& file) override {
    if (path == pausedReadPath_) Wait();
    return real_.ReadWholeFile(path, content, file);
  }
  FileStatus ReplaceFileContent(const OpenedFile& file, std::string_view content, bool syncFile,
                                ReplaceOutcome& outcome) override {
    if (file.path == pausedPath_) Wait();
    return real_.ReplaceFileContent(file, content, syncFile, outcome);
  }
  FileStatus SyncFileSystem(int folderFd, const std::string& folderPath) override {
    return real_.SyncFileSystem(folderFd, folderPath);
  }
  void RemoveLeftovers(int folderFd) override { real_.RemoveLeftovers(folderFd); }

 private:
  static constexpr int kLongestPauseMs = 60'000;

  void Wait() {
    waiting_.store(true);
    // Bounded only so that a run held on the test's own thread, which could never be let go,
    // fails the test's checks instead of hanging it.
    (void)released_.tryAcquire(1, kLongestPauseMs);
    waiting_.store(false);
  }

  SystemFileOperations real_;
  std::string pausedPath_;
  std::string pausedReadPath_;
  std::atomic<bool> waiting_ = false;
  QSemaphore released_;
};

}  // namespace tagfeger
