// tagfeger-cli --diff: the unified diffs of a dry run, printed in list order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/fd_io.h"
#include "engine/diff_hunks.h"
#include "run/batch_run.h"

namespace tagfeger::cli {

// The name a diff header gives `path` (absolute, as the list holds it): relative to `folder`
// (absolute, the current folder) when the file lies below it, else `path` as it is.
[[nodiscard]] std::string DiffName(const std::string& path, const std::string& folder);

// Collects the diff of each file a dry run would change. The run visits the list from its last
// row to its first, so the diffs are kept until the run ends and then written first-row first.
// They are held in memory up to a limit and past it in an unnamed temporary file, so a run
// over many large files keeps its memory small. Not thread-safe: one run's thread uses it.
class DiffOutput {
 public:
  // `folder`: the current folder for DiffName; `colours` for the headers and changed lines.
  DiffOutput(std::string folder, const DiffColours& colours,
             std::size_t memoryLimit = std::size_t{64} << 20);

  // Adds the diff of one file; call in the order the run visits the files.
  void Add(const std::string& path, const TransformedFile& file);

  // Writes every diff added, last added first, to `fd`.
  [[nodiscard]] IoStatus WriteTo(int fd);

 private:
  struct Piece {
    std::string text;        // in memory, or
    std::uint64_t offset{};  // where it lies in spill_
    std::size_t size{};
    bool spilled = false;
  };
  void Spill();

  std::string folder_;
  DiffColours colours_;
  std::size_t memoryLimit_;
  std::size_t inMemory_ = 0;
  std::vector<Piece> pieces_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> spill_{nullptr, &std::fclose};
  std::uint64_t spilledBytes_ = 0;
};

}  // namespace tagfeger::cli
