// The diffs of a dry run, in list order, spilled to a temporary file when they grow large.
#include "cli/diff_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace tagfeger::cli {

std::string DiffName(const std::string& path, const std::string& folder) {
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  if (path.size() > prefix.size() && path.starts_with(prefix)) return path.substr(prefix.size());
  return path;
}

DiffOutput::DiffOutput(std::string folder, const DiffColours& colours, std::size_t memoryLimit)
    : folder_(std::move(folder)), colours_(colours), memoryLimit_(memoryLimit) {}

void DiffOutput::Add(const std::string& path, const TransformedFile& file) {
  Piece piece;
  const std::vector<DiffHunk> hunks = BuildHunks(file.before, file.after, file.spans);
  std::size_t size = 0;  // the lines' bytes; prefixes and headers come on top
  for (const DiffHunk& hunk : hunks) {
    size += (hunk.oldEnd - hunk.oldBegin) + (hunk.newEnd - hunk.newBegin) + 64;
  }
  piece.text.reserve(size + 2 * path.size() + 16);
  AppendUnifiedDiff(piece.text, DiffName(path, folder_), file.before, file.after, hunks, colours_);
  piece.size = piece.text.size();
  inMemory_ += piece.size;
  pieces_.push_back(std::move(piece));
  if (inMemory_ > memoryLimit_) Spill();
}

// Moves the pieces held in memory to the temporary file. When no such file can be made or
// written, the rest stays in memory: the diff is still whole, only the memory larger.
void DiffOutput::Spill() {
  if (!spill_) spill_.reset(std::tmpfile());
  for (Piece& piece : pieces_) {
    if (piece.spilled) continue;
    if (!spill_ || std::fwrite(piece.text.data(), 1, piece.size, spill_.get()) != piece.size ||
        std::fflush(spill_.get()) != 0) {
      memoryLimit_ = static_cast<std::size_t>(-1);
      return;
    }
    piece.offset = spilledBytes_;
    piece.spilled = true;
    spilledBytes_ += piece.size;
    inMemory_ -= piece.size;
    piece.text = std::string();
  }
}

IoStatus DiffOutput::WriteTo(int fd) {
  std::string buffer;
  for (std::size_t i = pieces_.size(); i > 0; --i) {
    const Piece& piece = pieces_[i - 1];
    if (!piece.spilled) {
      if (IoStatus status = WriteAllToFd(fd, piece.text); !status.Ok()) return status;
      continue;
    }
    buffer.resize(piece.size);
    const ssize_t got = ::pread(::fileno(spill_.get()), buffer.data(), piece.size,
                                static_cast<off_t>(piece.offset));
    if (got != static_cast<ssize_t>(piece.size)) return IoStatus{got < 0 ? errno : EIO};
    if (IoStatus status = WriteAllToFd(fd, buffer); !status.Ok()) return status;
  }
  return {};
}

}  // namespace tagfeger::cli
